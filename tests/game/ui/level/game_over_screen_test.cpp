// The game-over screen opened as a death opens it: the exits pay the run and save it, the revive pays
// nothing, and the way back to the hub is open to other screens too.

#include "game/ui/level/game_over_screen.h"

#include <gtest/gtest.h>

#include "game/ui/level/screen_parts.h"
#include "game/weapons/weapon.h"
#include "level_screens_fixture.h"

namespace game {
namespace {

class GameOverScreenTest : public LevelScreensTest {
protected:
    // A run that changed weapon in this room: the restart goes back to the one carried in.
    void CarryWeapons() {
        carriedIn = &w.Create("CarriedIn").AddComponent<Weapon>();
        carriedIn->Type = WeaponType::Shotgun;
        ggm->LastWeapon = vt::Ref<Weapon>(carriedIn);
        ggm->CurrentWeapon = vt::Ref<Weapon>(&w.Create("TakenHere").AddComponent<Weapon>());
    }
    Weapon* carriedIn = nullptr;
};

struct ExitCase {
    const char* name;
    bool tutorialLevelsPassed;
    void (*leave)(GameOverScreen&);
    const char* scene;
};

class GameOverExitTest : public GameOverScreenTest, public ::testing::WithParamInterface<ExitCase> {};

// Both exits pay the run's money, store the experience left inside the raised level, end the win streak
// and save; half a second later the room counts as played and the next scene comes in.
TEST_P(GameOverExitTest, SavesTheRunAndLoadsTheNextScene) {
    const ExitCase& c = GetParam();
    ggm->playerData.TutorialFirstLevelsPassed = c.tutorialLevelsPassed;
    ggm->playerData.Money = 50;
    ggm->progressData.NoLoseRowCounter = 3;
    ggm->progressData.IsFirstLevel = false;
    SetPlayer(1, 90);
    CarryWeapons();
    GameOverScreen& screen = OpenGameOver({700, 30});
    w.Advance(1);
    c.leave(screen);
    c.leave(screen);  // a second press neither pays nor loads again
    EXPECT_EQ(ggm->CurrentWeapon.Get(), carriedIn);
    const PlayerDataClass saved = SavedPlayer();
    EXPECT_EQ(saved.Money, 750);
    EXPECT_EQ(saved.PlayerLevel, 2);
    EXPECT_EQ(saved.Expierence, 20);
    const ProgressDataClass progress = SavedProgress();
    EXPECT_EQ(progress.NoLoseRowCounter, 0);
    EXPECT_EQ(progress.CurrentWeaponType, 2);
    EXPECT_TRUE(progress.IsFirstLevel);
    w.Advance(0.4);
    EXPECT_NE(w->ActiveSceneName(), c.scene);
    w.Advance(0.2);
    EXPECT_EQ(w->ActiveSceneName(), c.scene);
    EXPECT_EQ(SavedPlayer().PlayedLevelCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverExitTest,
    ::testing::Values(ExitCase{"RestartBeforeTheTutorialLevelsArePassed", false,
                               [](GameOverScreen& s) { s.RestartClick(); }, "TutorialLevel3"},
                      ExitCase{"RestartOfARegularRoom", true, [](GameOverScreen& s) { s.RestartClick(); },
                               "Level1Room3"},
                      ExitCase{"Hub", true, [](GameOverScreen& s) { s.HubClick(); }, "Hub"},
                      ExitCase{"BackKey", false,
                               [](GameOverScreen& s) {
                                   s.GetWorld().GetInput().PushBack();
                                   s.GetWorld().Frame(test::TestWorld::kFrame);
                               },
                               "Hub"}),
    [](const auto& info) { return std::string(info.param.name); });

// A revive after a level-up: the raised level stays in memory, nothing is paid or stored, the counters
// stay, and the dimming goes away.
TEST_F(GameOverScreenTest, AReviveReturnsToPlayWithoutPaying) {
    SetPlayer(1, 90);
    ggm->playerData.Money = 50;
    ggm->progressData.NoLoseRowCounter = 3;
    GameOverScreen& screen = OpenGameOver({700, 30});
    w.Advance(1);
    window->GetButtonClick();  // the level window's reward is credited in memory only
    w.Advance(1);
    screen.RevivePlayer();
    w.Advance(0.3);
    EXPECT_FALSE(screen._blackBackground->Enabled());
    EXPECT_EQ(Position("GameOverScreen/ContinueButton"),
              Designed("GameOverScreen/ContinueButton") + PARK_DOWN);
    EXPECT_EQ(ggm->playerData.PlayerLevel, 2);
    EXPECT_EQ(ggm->playerData.Expierence, 90);
    EXPECT_EQ(ggm->playerData.Money, 550);
    EXPECT_EQ(ggm->progressData.NoLoseRowCounter, 3);
    EXPECT_EQ(SavedPlayer().PlayerLevel, 1);
    EXPECT_EQ(SavedPlayer().Money, 0);
}

class HubButtonTest : public GameOverScreenTest, public ::testing::WithParamInterface<bool> {};

// Before the second hub tour the hub button stays parked (the back key still leaves).
TEST_P(HubButtonTest, ShowsOnlyAfterTheSecondHubTour) {
    ggm->playerData.TutorialHubPassed2 = GetParam();
    OpenGameOver({0, 0});
    w.Advance(1);
    EXPECT_EQ(Position("GameOverScreen/RestartButton"), Designed("GameOverScreen/RestartButton"));
    EXPECT_EQ(Position("GameOverScreen/HubButton"),
              Designed("GameOverScreen/HubButton") + (GetParam() ? vt::Vec3{} : PARK_DOWN));
}

INSTANTIATE_TEST_SUITE_P(Cases, HubButtonTest, ::testing::Bool());

// The pause screen's way to the hub: the run is saved with nothing earned and the hub waits until the
// caller lets it in.
TEST_F(GameOverScreenTest, SaveAndLoadHubCanBeCalledWithoutTheScreen) {
    SetPlayer(4, 77);
    ggm->playerData.Money = 300;
    ggm->progressData.NoLoseRowCounter = 2;
    std::shared_ptr<vt::SceneLoad> load = GameOverScreen::SaveAndLoadHub(*w);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(SavedPlayer().Expierence, 77);
    EXPECT_EQ(SavedPlayer().Money, 300);
    EXPECT_EQ(SavedProgress().NoLoseRowCounter, 0);
    w.Advance(1);
    EXPECT_NE(w->ActiveSceneName(), "Hub");
    load->allowSceneActivation = true;
    w.Frames(2);
    EXPECT_EQ(w->ActiveSceneName(), "Hub");
}

}  // namespace
}  // namespace game
