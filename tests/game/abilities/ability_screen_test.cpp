// The authored ability screen and holder in a world built in code: opening, the free and the paid pick,
// the not-ready note, closing, and what the picks leave in the holder, the room and the progress record.

#include "game/abilities/ability_screen.h"

#include <gtest/gtest.h>

#include "game/abilities/abilities_holder.h"
#include "game/abilities/ability_button.h"
#include "game/level/game_manager.h"
#include "game/state/global_game_manager.h"
#include "platform/core/transform.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace game {
namespace {

using vt::Vec3;

constexpr int32_t HERO = 0, FIGHT = 1, ENEMY = 2;
constexpr Vec3 DOWN{0, -AbilityScreen::PANEL_DISTANCE, 0};
constexpr Vec3 LEFT{-AbilityScreen::PANEL_DISTANCE, 0, 0};

class AbilityScreenTest : public ::testing::Test {
protected:
    AbilityScreenTest() {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        room = &w.Create("GameManager").AddComponent<GameManager>();
        holder = Add<AbilitiesHolder>("prefabs/abilities/abilities_holder.json");
        screen = Add<AbilityScreen>("prefabs/ui/ability_screen.json");
        w.Frames(1);
        room->CancelInvoke();  // the room's own start sequence would open the screen too
        ggm->Room = 3;
        notePlace = screen->_adNotReadyPanel->LocalPosition() - DOWN;
        descriptionPlace = screen->_fullDescriptionPanel->LocalPosition() - LEFT;
    }

    template <class T>
    T* Add(const char* prefab) {
        const vt::GameObject* tmpl = w->GetAssets().LoadPrefab(prefab);
        EXPECT_NE(tmpl, nullptr) << prefab;
        return tmpl ? w->Instantiate(*tmpl).GetComponent<T>() : nullptr;
    }

    AbilityButton& Button(int32_t group) { return *screen->_buttons[static_cast<size_t>(group)]; }
    bool Shown(const vt::Ref<vt::GameObject>& mark) const { return mark->ActiveSelf(); }
    float Distance(const vt::Ref<vt::Transform>& t, Vec3 to) const {
        return vt::Distance(t->LocalPosition(), to);
    }
    std::string Description() const { return screen->_fullDescriptionPanelText->text; }

    // Opens the screen and lets it settle.
    void Open() {
        screen->ShowAbilityScreen();
        w.Advance(0.7);
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    AbilitiesHolder* holder = nullptr;
    AbilityScreen* screen = nullptr;
    Vec3 notePlace, descriptionPlace;
};

TEST_F(AbilityScreenTest, OpensWithAnAbilityOfEachGroupOnItsButton) {
    const Vec3 panelPlace = screen->_buttonsPanel->LocalPosition() - DOWN;
    Open();
    EXPECT_TRUE(screen->_blackBackground->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(screen->_blackBackground->color.a, 1);
    EXPECT_LT(Distance(screen->_buttonsPanel, panelPlace), 0.5f);
    for (int32_t group : {HERO, FIGHT, ENEMY}) {
        const AbilityButton& button = Button(group);
        EXPECT_EQ(button._buttonNum, group);
        const int32_t n = button.CurrentAbilityNumber();
        ASSERT_GE(n, 0);
        ASSERT_LT(static_cast<size_t>(n), holder->Icons(group).size());
        EXPECT_EQ(button._abilityIcon->sprite, holder->Icons(group)[static_cast<size_t>(n)]);
        EXPECT_EQ(button._abilityDescription->text, holder->Names(group)[static_cast<size_t>(n)]);
    }
    EXPECT_FALSE(screen->_playButton->GetGameObject().ActiveSelf());
}

TEST_F(AbilityScreenTest, TheFreePickMarksTheOtherButtonsForAVideo) {
    const Vec3 playPlace = screen->_playButton->LocalPosition() - DOWN;
    Open();
    Button(FIGHT).AbilityButtonClick();
    EXPECT_TRUE(screen->FirstAbilityChoosen);
    EXPECT_EQ(screen->FirstButtonNum(), FIGHT);
    EXPECT_EQ(screen->FirstAbilityNum(), Button(FIGHT).CurrentAbilityNumber());
    EXPECT_TRUE(Shown(Button(FIGHT)._choosenMark));
    EXPECT_FALSE(Button(FIGHT).GetGameObject().GetComponent<vt::Button>()->interactable);
    EXPECT_FALSE(Shown(Button(FIGHT)._adsMark));
    EXPECT_TRUE(Shown(Button(HERO)._adsMark));
    EXPECT_TRUE(Shown(Button(ENEMY)._adsMark));
    EXPECT_EQ(screen->_selectAbilityText->text, "Want another one?");
    w.Advance(0.75);
    EXPECT_LT(Distance(screen->_playButton, playPlace), 0.5f);

    // A second pick is not free: it asks for a video, and none is ready.
    Button(HERO).AbilityButtonClick();
    EXPECT_EQ(screen->FirstButtonNum(), FIGHT);
    EXPECT_TRUE(Shown(Button(HERO)._choosenMark));
    w.Advance(0.35);
    EXPECT_LT(Distance(screen->_adNotReadyPanel, notePlace), 0.5f);
    EXPECT_EQ(screen->SecondAbilityNum(), -1);
}

// The second request restarts the note and cancels the first one's slide-out.
TEST_F(AbilityScreenTest, TwoFailedVideosInARowKeepTheNoteUpTwoSecondsFromTheLast) {
    Open();
    Button(HERO).AbilityButtonClick();
    Button(FIGHT).AbilityButtonClick();
    w.Advance(1.5);
    Button(ENEMY).AbilityButtonClick();
    w.Advance(1.2);  // past where the first note would have slid out
    EXPECT_LT(Distance(screen->_adNotReadyPanel, notePlace), 0.5f);
    w.Advance(1.2);
    EXPECT_LT(Distance(screen->_adNotReadyPanel, notePlace + DOWN), 0.5f);
}

TEST_F(AbilityScreenTest, PlayAppliesTheFreePickRecordsTheRoomAndShowsItsDescription) {
    Open();
    Button(ENEMY).AbilityButtonClick();
    const int32_t pick = Button(ENEMY).CurrentAbilityNumber();
    screen->PlayButtonClick();
    w.Advance(0.45);
    EXPECT_EQ(holder->AbilityData.enemyAbilityArray[static_cast<size_t>(pick)], -1);  // not yet
    w.Advance(0.1);
    EXPECT_EQ(holder->AbilityData.enemyAbilityArray[static_cast<size_t>(pick)], 1);
    EXPECT_EQ(room->AbilityData, holder->AbilityData);
    EXPECT_EQ(ggm->progressData.LastAbilityRoomNumber, 3);
    EXPECT_TRUE(std::filesystem::exists(w.data / "AbilityData.json"));
    EXPECT_EQ(Description(), holder->GetFullDescription(ENEMY, pick));
    EXPECT_FALSE(screen->_blackBackground->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->_buttonsPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Shown(Button(HERO)._adsMark));
    w.Advance(0.5);
    EXPECT_LT(Distance(screen->_fullDescriptionPanel, descriptionPlace), 0.5f);
    w.Advance(2.6);
    EXPECT_FALSE(screen->_fullDescriptionPanel->GetGameObject().ActiveSelf());
}

// A press on play and the delayed one after a paid-out video (or a double tap) close the screen once:
// the picks are applied once.
TEST_F(AbilityScreenTest, PlayPressedTwiceAppliesThePicksOnce) {
    Open();
    Button(FIGHT).AbilityButtonClick();  // every fight ability changes its modifier again when repeated
    screen->PlayButtonClick();
    w.Advance(0.2);
    screen->PlayButtonClick();
    w.Advance(0.35);
    const AbilityClass applied = holder->AbilityData;
    ASSERT_NE(applied, AbilityClass());
    w.Advance(1);
    EXPECT_EQ(holder->AbilityData, applied);
}

// Content without icons for a group: its button offers nothing, and a press on it takes nothing.
TEST_F(AbilityScreenTest, AGroupWithoutIconsOffersNothing) {
    holder->_iconCollectionFight.clear();
    Open();
    EXPECT_EQ(Button(FIGHT).CurrentAbilityNumber(), -1);
    Button(FIGHT).AbilityButtonClick();
    screen->PlayButtonClick();
    w.Advance(1);
    EXPECT_EQ(holder->AbilityData, AbilityClass());
}

// A paid-out video applies both picks together (the paid one first); the free pick's description comes
// first and the paid one's 3.5 s later.
TEST_F(AbilityScreenTest, APaidPickIsAppliedWithTheFreeOneAndDescribedAfterIt) {
    Open();
    Button(HERO).AbilityButtonClick();
    Button(ENEMY).AbilityButtonClick();
    const int32_t free = Button(HERO).CurrentAbilityNumber(), paid = Button(ENEMY).CurrentAbilityNumber();
    screen->GetExtraAbility();
    EXPECT_EQ(screen->SecondButtonNum(), ENEMY);
    EXPECT_EQ(screen->SecondAbilityNum(), paid);
    w.Advance(1.05);  // play after 0.5 s, the descriptions 0.5 s after that
    EXPECT_EQ(holder->AbilityData.heroAbilityArray[static_cast<size_t>(free)], 1);
    EXPECT_EQ(holder->AbilityData.enemyAbilityArray[static_cast<size_t>(paid)], 1);
    EXPECT_EQ(Description(), holder->GetFullDescription(HERO, free));
    w.Advance(3.4);
    EXPECT_EQ(Description(), holder->GetFullDescription(HERO, free));
    w.Advance(0.2);
    EXPECT_EQ(Description(), holder->GetFullDescription(ENEMY, paid));
    w.Advance(0.6);
    EXPECT_LT(Distance(screen->_fullDescriptionPanel, descriptionPlace), 0.5f);
    w.Advance(2.6);
    EXPECT_FALSE(screen->_fullDescriptionPanel->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
