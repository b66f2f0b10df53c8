#include "game/ui/level/new_level_window.h"

#include <gtest/gtest.h>

#include "game/ui/level/screen_parts.h"
#include "level_screens_fixture.h"

namespace game {
namespace {

class NewLevelWindowTest : public LevelScreensTest {
protected:
    // A finish that gains one level: the window opens 0.4 s later.
    void OpenWindow() {
        SetPlayer(1, 90);
        OpenFinish({100, 30});
        w.Advance(0.5);
        ASSERT_TRUE(Child("NewLevelWindow/GetButton")->ActiveSelf());
    }
};

TEST_F(NewLevelWindowTest, PressesCloserThanHalfASecondAreIgnored) {
    OpenWindow();
    window->GetButtonClick();
    w.Advance(0.4);
    window->GetButtonClick();
    EXPECT_EQ(ggm->playerData.Money, 500);
}

// The double-reward video pays twice the level reward and brings the finish screen's panels in, even
// while the window's parts are still sliding in.
TEST_F(NewLevelWindowTest, TheDoubledRewardClosesTheWindow) {
    OpenWindow();
    finishObject->GetComponent<FinishScreen>()->SendLevelWindowsX2Reward();
    EXPECT_EQ(ggm->playerData.Money, 1000);
    w.Advance(0.6);
    EXPECT_EQ(Position("NewLevelWindow/GetButton"), Designed("NewLevelWindow/GetButton") + PARK_DOWN);
    EXPECT_FALSE(Child("NewLevelWindow/Background")->ActiveSelf());
    EXPECT_EQ(Position("FinishScreen/Header"), Designed("FinishScreen/Header"));
}

TEST_F(NewLevelWindowTest, TheVideoButtonShowsTheNoticeWhileNoVideoIsReady) {
    OpenWindow();
    window->GetRVButtonClick();
    w.Advance(0.4);
    EXPECT_EQ(Position("NewLevelWindow/AdNotReadyPanel"), Designed("NewLevelWindow/AdNotReadyPanel"));
    EXPECT_EQ(ggm->playerData.Money, 0);
    EXPECT_TRUE(Child("NewLevelWindow/GetButton")->ActiveSelf());
}

}  // namespace
}  // namespace game
