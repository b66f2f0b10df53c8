// The level screens in the authored rooms, played from the boot scene: a death in the third room opens
// the game-over screen with what the run collected, from which the room restarts or the hub loads; the
// finish of the boss room opens the finish screen, whose hub button pays and starts the next level.

#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "game/level/room_rewards.h"
#include "game/player/camera_control.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/finish_screen.h"
#include "game/ui/level/game_over_screen.h"
#include "game/ui/level/game_ui.h"
#include "game/ui/level/new_level_window.h"
#include "game/ui/level/pause_screen.h"
#include "platform/core/game_object.h"
#include "platform/storage/save_file_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

class LevelScreensScenarioTest : public ::testing::Test {
protected:
    void Open(const char* scene, int32_t roomNumber) {
        ggm = test::OpenAuthoredRoom(w, scene, 1, roomNumber);
        ASSERT_NE(ggm, nullptr);
        room = GameManager::Instance(*w);
        ASSERT_NE(room, nullptr);
        w.Advance(0.6);
    }

    PlayerDataClass SavedPlayer() {
        PlayerDataClass record;
        vt::SaveFileStore(w.data.Path()).Load("PlayerData", [&](const nlohmann::json& j) {
            record = PlayerDataClass::FromJson(j);
        });
        return record;
    }

    void Die() {
        PlayerHealthSystem* health = PlayerHealthSystem::Instance(*w);
        ASSERT_NE(health, nullptr);
        const vt::Vec3 from = PlayerMovement::Instance(*w)->GetTransform().Position() + vt::Vec3{0, 1, 5};
        while (health->IsAlive()) health->GetDamageFromBullet(from, 1);
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
};

struct DeathCase {
    const char* name;
    void (*leave)(GameOverScreen&);
    const char* scene;
};

class DeathScenarioTest : public LevelScreensScenarioTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathScenarioTest, TheGameOverScreenPaysTheRunAndLeaves) {
    Open("Level1Room3", 3);
    ggm->progressData.CollectedMoney = 12;
    ggm->progressData.CollectedExp = 30;
    const RoomRewards rewards = GameOverRewards(1, 12, 30);
    ASSERT_GT(rewards.money, 0);
    Die();
    GameOverScreen* screen = GameOverScreen::Instance(*w);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_blackBackground->Enabled());
    EXPECT_EQ(screen->MoneyReward(), rewards.money);
    EXPECT_EQ(screen->ExpReward(), rewards.exp);
    EXPECT_EQ(screen->_rewardCounters[0]->text, std::to_string(rewards.money));
    const int32_t played = SavedPlayer().PlayedLevelCount;
    const vt::Ref<GameManager> dyingRoom(room);
    w.Advance(1);
    GetParam().leave(*screen);
    w.Advance(0.6);
    ASSERT_EQ(w->ActiveSceneName(), GetParam().scene);
    EXPECT_EQ(SavedPlayer().Money, rewards.money);
    EXPECT_EQ(SavedPlayer().PlayedLevelCount, played + 1);
    if (std::string(GetParam().scene) == "Level1Room3") {
        w.Frames(2);
        GameManager* fresh = GameManager::Instance(*w);  // a fresh room, playing again
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(dyingRoom);
        EXPECT_FALSE(fresh->_gameOverScreen->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathScenarioTest,
                         ::testing::Values(DeathCase{"Restart", [](GameOverScreen& s) { s.RestartClick(); },
                                                     "Level1Room3"},
                                           DeathCase{"Hub", [](GameOverScreen& s) { s.HubClick(); }, "Hub"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving a paused room by the pause screen's hub button pays the run as a death would and loses nothing:
// money, experience counted into the player level (100 of level 1 reached: level 2), the hub loaded.
TEST_F(LevelScreensScenarioTest, ThePauseScreensHubButtonPaysTheRunAndLeaves) {
    Open("Level1Room1", 1);
    ggm->playerData.TutorialHubPassed2 = true;
    ggm->playerData.Money = 0;
    ggm->playerData.Expierence = 90;
    ggm->progressData.CollectedMoney = 12;
    ggm->progressData.CollectedExp = 30;
    const RoomRewards rewards = GameOverRewards(1, 12, 30);
    ASSERT_GE(rewards.exp, 10);
    w.Advance(3);  // past the black-out
    GameUI* hud = GameUI::Instance(*w);
    ASSERT_NE(hud, nullptr);
    hud->PauseButtonClick();
    w.Advance(1);
    PauseScreen* pause = hud->_pauseScreen.Get();
    ASSERT_NE(pause, nullptr);
    auto* hubButton = pause->_hubButtonPanel->GetGameObject().GetComponentInChildren<vt::Button>();
    ASSERT_NE(hubButton, nullptr);
    hubButton->Click();
    hubButton->Click();  // a second press neither pays nor loads again
    w.Advance(0.6);
    ASSERT_EQ(w->ActiveSceneName(), "Hub");
    const PlayerDataClass saved = SavedPlayer();
    EXPECT_EQ(saved.PlayerLevel, 2);
    EXPECT_EQ(saved.Expierence, 90 + rewards.exp - 100);
    EXPECT_EQ(saved.Money, rewards.money + 500);  // the run, and the reward of the level gained
}

// The revive video's reward: the screen closes and the soldier fights on, with nothing paid or saved.
TEST_F(LevelScreensScenarioTest, AReviveSendsTheSoldierBackIntoTheRoom) {
    Open("Level1Room1", 1);
    ggm->progressData.CollectedMoney = 12;
    Die();
    GameOverScreen* screen = GameOverScreen::Instance(*w);
    ASSERT_NE(screen, nullptr);
    w.Advance(1);
    screen->RevivePlayer();
    w.Advance(0.5);
    EXPECT_FALSE(screen->_blackBackground->Enabled());
    EXPECT_TRUE(PlayerHealthSystem::Instance(*w)->IsAlive());
    EXPECT_EQ(CameraControl::Instance(*w)->CameraState(), CameraStates::InGame);
    EXPECT_EQ(ggm->playerData.Money, 0);
    EXPECT_EQ(w->ActiveSceneName(), "Level1Room1");
}

// Level 1 pays 2000 money and 240 experience: from level 1 with nothing gathered that is one level up
// (the window pays 500) and 140 left inside level 2.
TEST_F(LevelScreensScenarioTest, FinishingTheBossRoomPaysAndStartsTheNextLevel) {
    Open("Level1Room5", 5);
    ggm->playerData.Money = 0;
    room->SetEnemyCount(0);
    room->PlayerOnFinish();
    FinishScreen* screen = FinishScreen::Instance(*w);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(screen->MoneyReward(), 2000);
    EXPECT_EQ(ggm->playerData.PlayerLevel, 2);
    // Until the screen is left the record keeps the old level with its experience: quitting here loses
    // the level's pay, never the player's experience.
    EXPECT_EQ(SavedPlayer().PlayerLevel, 1);
    EXPECT_EQ(SavedPlayer().PlayedLevelCount, ggm->playerData.PlayedLevelCount);
    w.Advance(0.5);
    ASSERT_NE(screen->_newLevelWindow, nullptr);
    w.Advance(0.5);
    screen->_newLevelWindow->GetButtonClick();
    w.Advance(1);
    screen->GoToHubClick();
    w.Advance(0.8);
    ASSERT_EQ(w->ActiveSceneName(), "Hub");
    const PlayerDataClass saved = SavedPlayer();
    EXPECT_EQ(saved.Money, 2500);
    EXPECT_EQ(saved.PlayerLevel, 2);
    EXPECT_EQ(saved.Expierence, 140);
    EXPECT_EQ(ggm->Level, 2);
    EXPECT_EQ(ggm->Room, 1);
}

}  // namespace
}  // namespace game
