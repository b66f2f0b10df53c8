// The display in the first authored room, played from the boot scene by a player past the tutorial.

#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/weapon.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

// Opens a real authored room and checks that the display fills itself from the game state and the
// weapon held there. SetUp loads the room and takes the game state and the room's display,
// stopping the test if either is missing. The tests then read the opening texts or reload the room
// through the test restart button.
class GameUIRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        ggm = test::OpenAuthoredRoom(w, "Level1Room1", 1, 1);
        ASSERT_NE(ggm, nullptr);
        ui = GameUI::Instance(*w);
        ASSERT_NE(ui, nullptr);
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameUI* ui = nullptr;
};

TEST_F(GameUIRoomTest, TheRoomOpensBehindTheBlackOutWithItsLineWeaponAndMagazine) {
    EXPECT_TRUE(ui->_blackOut->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(ui->_hintsText->text, "Buy new weapons in the shop");  // room 6 of the game
    // The level is stored from 0 but shown from 1, so stored level 1 reads "Level 2"; the location
    // line shows the stored number as it is.
    EXPECT_EQ(ui->_levelText->text, "Level 2 | Room 1");
    EXPECT_EQ(ui->_locationText->text, "Location #1");
    const Weapon* held = ggm->CurrentWeapon.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(ui->_weaponPanelName->text, held->CurrentWeaponSetting->WeaponName);
    const int32_t rounds = held->ActiveWeaponSetting().MagazineSize;
    EXPECT_EQ(ui->_magazineCounter->text, std::to_string(rounds) + "/" + std::to_string(rounds));
    w.Advance(2.7);
    EXPECT_FALSE(ui->_blackOut->GetGameObject().ActiveInHierarchy());
}

TEST_F(GameUIRoomTest, TheTestRestartButtonPlaysTheRoomAgainWithTheWeaponItStartedWith) {
    ASSERT_NE(ggm->LastWeapon.Get(), nullptr);
    Weapon* started = ggm->LastWeapon.Get();
    ggm->CurrentWeapon = nullptr;  // as if a stand's weapon had been taken since
    // Cleared so that the last check can pass only if the restart writes the weapon type again.
    ggm->progressData.CurrentWeaponType = 0;
    // The reference turns false when its display is destroyed, which tells a fresh load from a
    // room that simply stayed: the scene name is the same in both cases.
    const vt::Ref<GameUI> before(*ui);
    ui->TestRestartButton();
    w.Frames(2);
    EXPECT_EQ(w->ActiveSceneName(), "Level1Room1");
    EXPECT_FALSE(before);  // the room's first copy is gone
    EXPECT_NE(GameUI::Instance(*w), nullptr);
    EXPECT_EQ(ggm->CurrentWeapon.Get(), started);
    // The stored weapon type is one above the enum value.
    EXPECT_EQ(ggm->progressData.CurrentWeaponType, static_cast<int32_t>(started->Type) + 1);
}

}  // namespace
}  // namespace game
