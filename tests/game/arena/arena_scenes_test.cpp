// The authored arena played from the boot scene: the entry scene opens the first arena room, every
// finished room opens the next and the third the first again; the booth offers each room's own weapons
// and every enemy holds the weapon its settings name.

#include <gtest/gtest.h>

#include "game/arena/arena_booth_setting.h"
#include "game/arena/arena_enemy_settings.h"
#include "game/arena/arena_level_holder.h"
#include "game/arena/arena_weapon_service_holder.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/level/game_manager.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/weapons/start_booth.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_stand.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "support/test_world.h"

namespace game {
namespace {

// The arena entered from the boot scene by a player whose saved progress stands at room `room`.
void OpenArena(test::TestWorld& w, int32_t room) {
    // The notification system goes in before the boot scene loads, so it is already there when
    // that scene's objects wake.
    w->AddSystem(std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    w->LoadScene("Boot");
    LevelHolder* holder = LevelHolder::Instance(*w);
    GlobalGameManager* ggm = GlobalGameManager::Instance(*w);
    // A failure here leaves only this function. In the fixture it also skips the test body, since
    // it happens in SetUp, but a test that calls OpenArena directly runs on and has to check what
    // it uses.
    ASSERT_TRUE(holder && ggm);
    // The room and the start scene are set between loading the boot scene, which provides both
    // singletons, and the first frame, after which the start scene may already have been opened.
    ggm->Room = room;
    holder->StartScene = "Arena";
    w.Frames(3);
    // Problems met while loading scenes are only collected by the world; this turns each into a
    // test failure without stopping the test.
    for (const std::string& error : w->SceneErrors()) ADD_FAILURE() << error;
}

class ArenaScenes : public ::testing::Test {
protected:
    void SetUp() override { OpenArena(w, 1); }
    test::TestWorld w;
};

class ArenaBoothInRoom : public ::testing::TestWithParam<int32_t> {};

// Whatever room the progress stands at, every stand of the arena's booth shows the arena's own offer.
TEST_P(ArenaBoothInRoom, EveryStandShowsTheArenasOffer) {
    test::TestWorld w;
    OpenArena(w, GetParam());
    // The booth fills its stands only after its own delay, so the checks wait slightly longer than
    // that.
    w.Advance(StartBooth::INITIALIZE_DELAY + 0.1);
    const auto* booth = StartBooth::Instance(*w);
    ASSERT_NE(booth, nullptr);
    for (size_t slot = 0; slot < ArenaBoothSetting::SLOT_COUNT; ++slot) {
        const vt::GameObject& stand = *booth->_weaponStands[slot];
        EXPECT_TRUE(stand.ActiveInHierarchy()) << "stand " << slot;
        EXPECT_TRUE(booth->_visualStand[slot]->ActiveInHierarchy()) << "stand " << slot;
        EXPECT_NE(stand.GetComponent<WeaponStand>()->StandTemplate(), nullptr) << "stand " << slot;
    }
}

// The arena has three rooms, so 4 and 5 cover saved progress that lies beyond the last of them.
INSTANTIATE_TEST_SUITE_P(Arena, ArenaBoothInRoom, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(ArenaScenes, FinishingEachRoomOpensTheNextAndTheLastTheFirst) {
    ASSERT_EQ(w->ActiveSceneName(), "Arena1");
    for (const char* next : {"Arena2", "Arena3", "Arena1"}) {
        // Looked up again on each pass, so that the call goes to the controller of the room now
        // open and not to one from a scene already left.
        GameManager* room = GameManager::Instance(*w);
        ASSERT_NE(room, nullptr);
        room->PlayerOnFinish();
        // Finishing a room loads the next one only after this delay; the extra half second leaves
        // time for the new scene to become active.
        w.Advance(GameManager::ARENA_LOAD_SCENE_DELAY + 0.5);
        EXPECT_EQ(w->ActiveSceneName(), next);
    }
    // Three finishes moved the index from 0 through 1 and 2 back to 0.
    EXPECT_EQ(ArenaLevelHolder::Instance(*w)->Room, 0);
}

TEST_F(ArenaScenes, BoothOffersTheRoomsWeaponsAndEnemiesHoldTheirOwn) {
    for (int scene = 0; scene < 3; ++scene) {
        w.Advance(StartBooth::INITIALIZE_DELAY + 0.1);
        const std::string name = w->ActiveSceneName();
        SCOPED_TRACE(name);
        const auto* booth = StartBooth::Instance(*w);
        ASSERT_NE(booth, nullptr);
        const auto* setting = booth->GetGameObject().GetComponentInChildren<ArenaBoothSetting>();
        ASSERT_NE(setting, nullptr);
        for (size_t slot = 0; slot < ArenaBoothSetting::SLOT_COUNT; ++slot) {
            // The offer comes from the scene's settings and the shown weapon from the stand, so
            // comparing them tests the step between the two. An empty offer fails the test, which
            // means every slot in these scenes must have a category.
            const auto offer = setting->SlotOffer(slot);
            ASSERT_TRUE(offer);
            const Weapon* shown = booth->_weaponStands[slot]->GetComponent<WeaponStand>()->StandTemplate();
            ASSERT_NE(shown, nullptr) << "stand " << slot;
            EXPECT_EQ(shown->Type, offer->type) << "stand " << slot;
            EXPECT_EQ(shown->WeaponNumber, offer->model) << "stand " << slot;
        }
        std::vector<vt::GameObject*> enemies;
        w->FindAllWithTag("Enemy", enemies);
        ASSERT_FALSE(enemies.empty());
        for (vt::GameObject* enemy : enemies) {
            // The settings are searched for among the children because content keeps them on a
            // child object, while the shot system sits on the enemy itself.
            const auto* settings = enemy->GetComponentInChildren<ArenaEnemySettings>();
            const auto* shot = enemy->GetComponent<EnemyShotSystem>();
            ASSERT_TRUE(settings && shot && shot->MyWeapon) << enemy->name;
            EXPECT_EQ(shot->MyWeapon->Type, settings->Type) << enemy->name;
            EXPECT_EQ(shot->MyWeapon->WeaponNumber, ModelOf(*settings, settings->Type)) << enemy->name;
        }
        // Moves on to the next room for the following pass. The third pass does so too, with
        // nothing checked afterwards.
        GameManager::Instance(*w)->PlayerOnFinish();
        w.Advance(GameManager::ARENA_LOAD_SCENE_DELAY + 0.5);
    }
}

}  // namespace
}  // namespace game
