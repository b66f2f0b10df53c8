// The finish screen opened as the fifth room opens it: what it counts at once, what it shows when, what
// leaving for the hub pays and stores.

#include "game/ui/level/finish_screen.h"

#include <gtest/gtest.h>

#include "game/ui/level/screen_parts.h"
#include "level_screens_fixture.h"

namespace game {
namespace {

class FinishScreenTest : public LevelScreensTest {};

struct LevelUpCase {
    const char* name;
    int32_t experience, reward;
    int32_t newLevel, left, requirement, windowReward;
};

class FinishLevelUpTest : public LevelScreensTest, public ::testing::WithParamInterface<LevelUpCase> {};

// The level is raised at once, the bar fills from empty in 1 s, the screen's panels stay parked and the
// level window comes 0.4 s later with one money reward per level gained.
TEST_P(FinishLevelUpTest, RaisesTheLevelAndHandsOverToTheLevelWindow) {
    const LevelUpCase& c = GetParam();
    SetPlayer(1, c.experience);
    test::LogCapture log;
    OpenFinish({800, c.reward});
    EXPECT_EQ(ggm->playerData.PlayerLevel, c.newLevel);
    EXPECT_EQ(ggm->playerData.Expierence, c.experience);  // stored only on the way out
    EXPECT_EQ(log.Count("Fill from "), 1u);
    EXPECT_EQ(TextOf("FinishScreen/LevelProgressPanel/Level"), std::to_string(c.newLevel));
    w.Advance(0.35);
    EXPECT_FALSE(Child("NewLevelWindow/Reach")->ActiveSelf());
    w.Advance(0.1);
    EXPECT_TRUE(Child("NewLevelWindow/Reach")->ActiveSelf());
    EXPECT_EQ(TextOf("NewLevelWindow/Reach/Text"), "You've reached level #" + std::to_string(c.newLevel));
    EXPECT_EQ(TextOf("NewLevelWindow/RewardPanel/Amount"), std::to_string(c.windowReward));
    EXPECT_EQ(TextOf("NewLevelWindow/GetRVButton/Caption"),
              "GET  X2\nREWARD " + std::to_string(2 * c.windowReward) + "$");
    w.Advance(0.6);
    EXPECT_FLOAT_EQ(Fill("FinishScreen"), static_cast<float>(c.left) / static_cast<float>(c.requirement));
    EXPECT_EQ(Position("FinishScreen/Header"), Designed("FinishScreen/Header") + PARK_UP);
    EXPECT_EQ(Position("NewLevelWindow/Reach"), Designed("NewLevelWindow/Reach"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishLevelUpTest,
                         ::testing::Values(LevelUpCase{"Ninety_plus_thirty", 90, 30, 2, 20, 155, 500},
                                           LevelUpCase{"Zero_plus_three_hundred", 0, 300, 3, 45, 240, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishScreenTest, WithoutALevelUpTheBarFillsOverTwoSecondsAndThePanelsShowAtOnce) {
    SetPlayer(1, 10);
    OpenFinish({500, 50});
    EXPECT_EQ(ggm->playerData.PlayerLevel, 1);
    EXPECT_EQ(TextOf("FinishScreen/RewardsZone/Reward0/Counter"), "500");
    EXPECT_EQ(TextOf("FinishScreen/GetX2Button/Caption"), "GET  X2\nREWARD 1000$");
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_FALSE(Child("FinishScreen/RewardsZone/Reward" + std::to_string(slot))->ActiveSelf());
    w.Advance(1);
    EXPECT_GT(Fill("FinishScreen"), 0.1f);
    EXPECT_LT(Fill("FinishScreen"), 0.6f);
    for (const char* part :
         {"Header", "LevelProgressPanel", "RewardsZone", "MoneyPanel", "GetX2Button", "HomeButton"})
        EXPECT_EQ(Position(std::string("FinishScreen/") + part),
                  Designed(std::string("FinishScreen/") + part))
            << part;
    EXPECT_TRUE(Child("FinishScreen/NewItemsPanel")->ActiveSelf());
    EXPECT_FALSE(Child("NewLevelWindow/Reach")->ActiveSelf());
    w.Advance(1.1);
    EXPECT_FLOAT_EQ(Fill("FinishScreen"), 0.6f);
}

// Level 1 with nothing gathered, a finish paying 300: the level window's reward, the level's money,
// then the hub, with the records stored as the next level starts them.
TEST_F(FinishScreenTest, TheHubButtonStoresTheNewLevelAndLoadsTheHub) {
    SetPlayer(1, 0);
    ggm->playerData.Money = 100;
    ggm->progressData.NoLoseRowCounter = 4;
    ggm->progressData.CurrentWeaponType = 3;
    ggm->progressData.LastAbilityRoomNumber = 5;
    ggm->progressData.IsFirstLevel = false;
    FinishScreen& screen = OpenFinish({2000, 300});
    w.Advance(0.5);
    window->GetButtonClick();
    EXPECT_EQ(ggm->playerData.Money, 1600);
    w.Advance(0.5);
    EXPECT_EQ(Position("FinishScreen/HomeButton"), Designed("FinishScreen/HomeButton"));
    screen.GoToHubClick();
    w.Advance(0.6);
    EXPECT_NE(w->ActiveSceneName(), "Hub");  // the closing motion plays first
    w.Advance(0.2);
    ASSERT_EQ(w->ActiveSceneName(), "Hub");
    const PlayerDataClass player = SavedPlayer();
    EXPECT_EQ(player.PlayerLevel, 3);
    EXPECT_EQ(player.Expierence, 45);
    EXPECT_EQ(player.Money, 3600);
    EXPECT_TRUE(player.TutorialFirstLevelsPassed);
    const ProgressDataClass progress = SavedProgress();
    EXPECT_EQ(progress.NoLoseRowCounter, 5);
    EXPECT_EQ(progress.CurrentWeaponType, 1);
    EXPECT_EQ(progress.LastAbilityRoomNumber, 0);
    EXPECT_TRUE(progress.IsFirstLevel);
    EXPECT_EQ(ggm->Level, 2);
    EXPECT_EQ(ggm->Room, 1);
    EXPECT_EQ(StoredInt("Level"), 2);
    EXPECT_EQ(StoredInt("Room"), 1);
}

struct ExitCase {
    const char* name;
    void (*leave)(FinishScreen&, vt::World&);
    int32_t paid;
};

class FinishExitTest : public LevelScreensTest, public ::testing::WithParamInterface<ExitCase> {};

// The money is paid once, whatever is pressed after the way out has begun.
TEST_P(FinishExitTest, PaysOnceAndLeavesForTheHub) {
    SetPlayer(1, 0);
    FinishScreen& screen = OpenFinish({400, 10});
    w.Advance(1);
    GetParam().leave(screen, *w);
    screen.GoToHubClick();
    screen.GetX2Reward();
    w.Advance(1);
    EXPECT_EQ(w->ActiveSceneName(), "Hub");
    EXPECT_EQ(SavedPlayer().Money, GetParam().paid);
    EXPECT_EQ(ggm->Level, 2);  // one level on, not two
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishExitTest,
    ::testing::Values(ExitCase{"HubButton", [](FinishScreen& s, vt::World&) { s.GoToHubClick(); }, 400},
                      ExitCase{"DoubleRewardVideo", [](FinishScreen& s, vt::World&) { s.GetX2Reward(); },
                               800}),
    [](const auto& info) { return std::string(info.param.name); });

// No video is ever ready yet: the notice slides in, and a second request keeps it up until 2 s after it.
TEST_F(FinishScreenTest, TheAdNotReadyNoticeStaysUpTwoSecondsAfterTheLastRequest) {
    SetPlayer(1, 0);
    FinishScreen& screen = OpenFinish({400, 10});
    const vt::Vec3 shown = Designed("FinishScreen/AdNotReadyPanel");
    EXPECT_EQ(Position("FinishScreen/AdNotReadyPanel"), shown + PARK_DOWN);
    screen.GetX2Click();
    w.Advance(0.4);
    EXPECT_EQ(Position("FinishScreen/AdNotReadyPanel"), shown);
    w.Advance(1.1);
    screen.GetX2Click();
    w.Advance(1.5);  // past the first request's hiding time
    EXPECT_EQ(Position("FinishScreen/AdNotReadyPanel"), shown);
    w.Advance(1);
    EXPECT_EQ(Position("FinishScreen/AdNotReadyPanel"), shown + PARK_DOWN);
    EXPECT_TRUE(screen.IsActive());
    EXPECT_EQ(ggm->playerData.Money, 0);
}

}  // namespace
}  // namespace game
