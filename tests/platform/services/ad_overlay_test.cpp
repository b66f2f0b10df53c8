#include "platform/services/ad_overlay.h"

#include <gtest/gtest.h>

#include "platform/services/ad_session.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace vt {
namespace {

using namespace adtest;

struct ViewCase {
    AdUnitKind kind;
    float timeScale;
    std::string title;
    Events events;
};

// A whole view through the screen: shown, "Learn more" tapped, the countdown run out (in real time, so
// also while the game is paused), the close button tapped.
TEST(AdOverlayTest, AFullViewReportsInOrder) {
    const Events interstitial = {"Initialized", "InterstitialLoaded", "InterstitialDisplayed",
                                 "InterstitialClicked", "InterstitialHidden"};
    const Events rewarded = {"Initialized",         "RewardedLoaded",  "RewardedDisplayed",
                             "RewardedRevenuePaid", "RewardedClicked", "RewardedReceived",
                             "RewardedHidden"};
    const std::vector<ViewCase> cases = {
        {AdUnitKind::Interstitial, 1, "Advertisement", interstitial},
        {AdUnitKind::Rewarded, 1, "Rewarded video", rewarded},
        {AdUnitKind::Rewarded, 0, "Rewarded video", rewarded},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.title + " at time scale " + std::to_string(c.timeScale));
        AdSession s;
        s.w->SetTimeScale(c.timeScale);
        s.StartLoaded(c.kind);

        s.ads.Show(c.kind, IdOf(c.kind));
        EXPECT_FALSE(s.ads.IsReady(c.kind, IdOf(c.kind)));
        s.w.Frames(1);
        EXPECT_EQ(s.TextOf("AdTitle"), c.title);
        EXPECT_EQ(s.TextOf("AdCountdown"), "Video ends in 5");
        EXPECT_FALSE(s.Shown("AdCloseButton"));
        EXPECT_FALSE(s.Shown("AdRewardText"));
        s.Tap("AdLearnMoreButton");

        s.w.Frames(5 * kFramesPerSecond);
        EXPECT_TRUE(s.Shown("AdCloseButton"));
        EXPECT_FALSE(s.Shown("AdCountdown"));
        EXPECT_EQ(s.Shown("AdRewardText"), c.kind == AdUnitKind::Rewarded);
        s.Tap("AdCloseButton");

        EXPECT_EQ(s.listener.events, c.events);
        for (const std::string& id : s.listener.unitIds) EXPECT_EQ(id, IdOf(c.kind));
        EXPECT_EQ(s.Part("AdBackground"), nullptr);
        // The unit is empty again: the next load goes ahead.
        s.ads.Load(c.kind, IdOf(c.kind));
        s.w.Frames(2 * kFramesPerSecond + 1);
        EXPECT_TRUE(s.ads.IsReady(c.kind, IdOf(c.kind)));
    }
}

TEST(AdOverlayTest, TheVideoCannotBeClosedBeforeItsCountdownEnds) {
    AdSession s;
    s.StartLoaded(AdUnitKind::Rewarded);
    s.ads.Show(AdUnitKind::Rewarded, kRewardedId);
    s.w.Frames(4 * kFramesPerSecond + 30);
    EXPECT_EQ(s.TextOf("AdCountdown"), "Video ends in 1");
    EXPECT_FALSE(s.Shown("AdCloseButton"));

    // A finger where the button will be, and a bot calling the method by name, both change nothing.
    const Vec2 closeSpot = s.Part("AdCloseButton")->GetComponent<RectTransform>()->CanvasRect().center;
    s.TapAt(closeSpot);
    s.w->FindObjectOfType<AdOverlay>()->Close();
    s.w.Frames(2);
    EXPECT_NE(s.Part("AdBackground"), nullptr);
    EXPECT_EQ(s.listener.events,
              (Events{"Initialized", "RewardedLoaded", "RewardedDisplayed", "RewardedRevenuePaid"}));

    s.w.Frames(kFramesPerSecond);
    EXPECT_EQ(s.listener.events.back(), "RewardedReceived");
    s.TapAt(closeSpot);
    EXPECT_EQ(s.listener.events.back(), "RewardedHidden");
}

// The overlay lies over every game canvas: a press meant for a game button never reaches it.
TEST(AdOverlayTest, TheVideoSwallowsEveryPressMeantForTheGame) {
    AdSession s;
    GameObject& canvas = s.w.Create("GameCanvas");
    canvas.AddComponent<Canvas>().sortOrder = 30000;
    GameObject& button = s.w.Create("GameButton", &canvas.GetTransform());
    button.AddComponent<RectTransform>().size = Canvas::kReferenceResolution;
    button.AddComponent<Image>();
    int clicks = 0;
    button.AddComponent<Button>().onClicked = [&] { ++clicks; };
    s.StartLoaded(AdUnitKind::Interstitial);
    s.ads.Show(AdUnitKind::Interstitial, kInterstitialId);
    s.w.Frames(1);

    for (Vec2 spot : {Vec2{0, 0}, Vec2{-500, -900}, Vec2{500, 900}}) s.TapAt(spot);
    EXPECT_EQ(clicks, 0);

    s.w.Frames(5 * kFramesPerSecond);
    s.Tap("AdCloseButton");
    s.TapAt({0, 0});
    EXPECT_EQ(clicks, 1);
}

// A room swapped in under the video leaves it playing; a video removed by anything else ends as if
// closed, so the game always hears it hidden and can load the next one.
TEST(AdOverlayTest, AVideoOutlivesASceneLoadAndEndsHiddenWhenRemoved) {
    test::TempDir content;
    content.Write("scenes/Room.json", R"({ "objects": [ { "name": "Floor" } ] })");
    AdSession s(Settings(), 1, content.Path());
    s.StartLoaded(AdUnitKind::Rewarded);
    s.ads.Show(AdUnitKind::Rewarded, kRewardedId);
    s.w->LoadScene("Room");
    s.w.Frames(5 * kFramesPerSecond + 1);
    ASSERT_NE(s.w->Find("Floor"), nullptr);
    s.Tap("AdCloseButton");
    EXPECT_EQ(s.listener.events.back(), "RewardedHidden");
    EXPECT_EQ(s.listener.events.end()[-2], "RewardedReceived");

    s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
    s.w.Frames(2 * kFramesPerSecond + 1);
    s.ads.Show(AdUnitKind::Rewarded, kRewardedId);
    s.w.Frames(1);
    s.w->Destroy(*s.w->Find("AdOverlay"));
    s.w.Frames(2);
    EXPECT_EQ(s.listener.events.back(), "RewardedHidden");
    EXPECT_EQ(s.listener.events.end()[-2], "RewardedRevenuePaid");
    s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
    s.w.Frames(2 * kFramesPerSecond + 1);
    EXPECT_EQ(s.listener.events.back(), "RewardedLoaded");
}

}  // namespace
}  // namespace vt
