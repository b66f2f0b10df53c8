/*
 * Drives the local ad mediation by stepping a test world frame by frame and comparing what a
 * recording listener collected with the expected events. The normal order is key, Initialize,
 * Load, a wait, Show, a wait and Close; the failure cases leave out or spoil one of these steps.
 * Waits are counted in frames, kFramesPerSecond to the second, so a load can be checked to the
 * exact frame. Results reach the listener in later frames, which is why many waits have one frame
 * added.
 */
#include "platform/services/local_ad_mediation.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/services/ad_overlay.h"
#include "platform/services/ad_session.h"

namespace vt {
namespace {

using namespace adtest;

// A load takes adLoadSeconds of real time, whatever the time scale: a paused game still gets its ads.
TEST(LocalAdMediationTest, ALoadTakesItsTimeInRealTime) {
    for (AdUnitKind kind : {AdUnitKind::Interstitial, AdUnitKind::Rewarded}) {
        for (float timeScale : {1.0f, 0.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << static_cast<int>(kind) << " time scale " << timeScale);
            // A new session for each combination, so the event list starts empty.
            AdSession s;
            // Set before the load begins, so the whole load runs at this scale; at 0 a timer on
            // game time would never finish.
            s.w->SetTimeScale(timeScale);
            s.Start();
            s.ads.Load(kind, IdOf(kind));

            // A load takes two seconds here: one frame before that the unit is not ready, and on
            // the next it is.
            s.w.Frames(2 * kFramesPerSecond - 1);
            EXPECT_FALSE(s.ads.IsReady(kind, IdOf(kind)));
            s.w.Frames(1);
            EXPECT_TRUE(s.ads.IsReady(kind, IdOf(kind)));
            // One more frame leaves room for the listener's callback after the unit has become
            // ready.
            s.w.Frames(1);
            const std::string loaded =
                kind == AdUnitKind::Interstitial ? "InterstitialLoaded" : "RewardedLoaded";
            EXPECT_EQ(s.listener.events, (Events{"Initialized", loaded}));

            // Asking again while it is loaded changes nothing.
            s.ads.Load(kind, IdOf(kind));
            // Three seconds is longer than a full load, so a second load started by mistake would
            // have added another event.
            s.w.Frames(3 * kFramesPerSecond);
            EXPECT_EQ(s.listener.events, (Events{"Initialized", loaded}));
            EXPECT_TRUE(s.ads.IsReady(kind, IdOf(kind)));
        }
    }
}

// Twelve loads in a row, each shown and closed when it loads: "L" loaded, "F" failed (no fill).
std::string LoadPattern(double failRate, uint64_t seed) {
    // The first setting is the load time of half a second, which the wait in the loop matches.
    AdSession s(Settings(0.5, failRate, 0), seed);
    s.Start();
    s.w.Frames(1);
    std::string pattern;
    for (int i = 0; i < 12; ++i) {
        // Drops the events of the start and of the last show and close, so each round is judged by
        // its own load alone.
        s.listener.events.clear();
        s.ads.Load(AdUnitKind::Interstitial, kInterstitialId);
        s.w.Frames(kFramesPerSecond / 2 + 1);
        if (s.listener.events == Events{"InterstitialLoaded"}) {
            pattern += 'L';
            // The loaded ad has to be used up, because a Load on a unit that is still loaded
            // changes nothing and the next round would see no event.
            s.ads.Show(AdUnitKind::Interstitial, kInterstitialId);
            // The overlay is looked up only after this frame, since Show does its work in the next
            // one.
            s.w.Frames(1);
            s.w->FindObjectOfType<AdOverlay>()->Close();
            s.w.Frames(1);
        } else if (s.listener.events ==
                   Events{"InterstitialLoadFailed " + std::to_string(LocalAdMediation::kErrorNoFill)}) {
            pattern += 'F';
        } else {
            // Any other outcome, such as no event or two of them, marks its own place in the
            // pattern.
            pattern += '?';
        }
    }
    // The provider draws from its own stream: the game's random sequence is untouched.
    Random fresh(seed);
    // The first number from a fresh generator with the same seed matches the world's next number
    // only if the twelve rounds drew nothing from the world's.
    EXPECT_EQ(s.w->Rng().NextU64(), fresh.NextU64());
    return pattern;
}

TEST(LocalAdMediationTest, LoadsFailAtTheSettingsRateFromASeededStream) {
    struct Case {
        double rate;
        uint64_t seed;
        std::string pattern;
    };
    // Rates 0 and 1 must give one result throughout. At 0.5 the two seeds give 7 and 4 failures
    // out of 12, so the exact pattern is what counts, and an extra draw from the provider's stream
    // would shift it.
    const std::vector<Case> cases = {
        {0, 1, "LLLLLLLLLLLL"},
        {1, 1, "FFFFFFFFFFFF"},
        {0.5, 1, "FLLFLFFLLFFF"},
        {0.5, 2, "FLLFFLLLLLLF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " seed " << c.seed);
        EXPECT_EQ(LoadPattern(c.rate, c.seed), c.pattern);
    }
}

// Show of a unit that cannot play reports a display failure in the next frame, never inside the call,
// and leaves the unit empty for the next load.
TEST(LocalAdMediationTest, AShowThatCannotPlayReportsADisplayFailure) {
    struct Case {
        std::string name;
        // Brings the session to the state just before the Show under test.
        std::function<void(AdSession&)> setUp;
        std::string unitId;
        int error;
    };
    const std::vector<Case> cases = {
        {"nothing loaded", [](AdSession& s) { s.Start(); }, kRewardedId, LocalAdMediation::kErrorNotReady},
        {"still loading",
         [](AdSession& s) {
             s.Start();
             s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
             // One second into a load of two, so it is half done.
             s.w.Frames(kFramesPerSecond);
         },
         kRewardedId, LocalAdMediation::kErrorNotReady},
        {"an unknown unit", [](AdSession& s) { s.StartLoaded(AdUnitKind::Rewarded); }, "00000000000000aa",
         LocalAdMediation::kErrorUnknownUnit},
        {"another video on screen",
         [](AdSession& s) {
             // Both units finish loading and the interstitial goes on screen, so the rewarded
             // video is refused although it was ready.
             s.Start();
             s.ads.Load(AdUnitKind::Interstitial, kInterstitialId);
             s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
             s.w.Frames(2 * kFramesPerSecond + 1);
             s.ads.Show(AdUnitKind::Interstitial, kInterstitialId);
             s.w.Frames(1);
         },
         kRewardedId, LocalAdMediation::kErrorAnotherAdShowing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSession s;
        c.setUp(s);
        // Remembers the count instead of clearing the list, so the next check can tell whether
        // Show called the listener directly.
        const size_t before = s.listener.events.size();

        s.ads.Show(AdUnitKind::Rewarded, c.unitId);
        EXPECT_EQ(s.listener.events.size(), before);
        s.w.Frames(1);
        EXPECT_EQ(s.listener.events.back(), "RewardedDisplayFailed " + std::to_string(c.error));
        // In the last case the interstitial is rightly on screen, so only an overlay titled as a
        // rewarded video is wrong. The title is read only if the background is shown.
        EXPECT_FALSE(s.Shown("AdBackground") && s.TextOf("AdTitle") == "Rewarded video");
        // This holds in the last case too, where the refused Show gives up a video that had
        // finished loading.
        EXPECT_FALSE(s.ads.IsReady(AdUnitKind::Rewarded, c.unitId));

        // The reload below is for the configured unit, so the case with an unknown ID stops here.
        if (c.unitId != kRewardedId) continue;
        s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
        s.w.Frames(2 * kFramesPerSecond + 1);
        EXPECT_EQ(s.listener.events.back(), "RewardedLoaded");
    }
}

// Without a well-formed key and Initialize, every load fails with an error code and nothing crashes.
TEST(LocalAdMediationTest, WithoutAWellFormedKeyEveryLoadFails) {
    const std::string fail = std::to_string(LocalAdMediation::kErrorNotInitialized);
    struct Case {
        std::string name;
        std::optional<std::string> key;  // none: never set
        bool initialize;
    };
    // Dropping the first character makes the key too short; adding "!" restores the length, so
    // that case fails for the character alone.
    const std::vector<Case> cases = {
        {"no key", std::nullopt, true},
        {"an empty key", "", true},
        {"one character short", kKey.substr(1), true},
        {"a character not allowed", kKey.substr(1) + "!", true},
        {"a good key, never initialised", kKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSession s;
        // Never calling SetSdkKey and setting an empty key are separate cases.
        if (c.key) s.ads.SetSdkKey(*c.key);
        if (c.initialize) s.ads.Initialize();
        s.ads.Load(AdUnitKind::Interstitial, kInterstitialId);
        s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
        s.w.Frames(3 * kFramesPerSecond);
        // The whole list is compared, so an "Initialized" event would fail the test too.
        EXPECT_EQ(s.listener.events,
                  (Events{"InterstitialLoadFailed " + fail, "RewardedLoadFailed " + fail}));
        EXPECT_FALSE(s.ads.IsReady(AdUnitKind::Interstitial, kInterstitialId));
        EXPECT_FALSE(s.ads.IsReady(AdUnitKind::Rewarded, kRewardedId));
    }
}

// The key is the operator's secret: whatever happens, no log line holds it (or most of it).
TEST(LocalAdMediationTest, TheKeyNeverReachesTheLog) {
    // Debug level lets the most detailed lines be searched as well. The destructor lifts the
    // override even when an assertion leaves the test early.
    struct ForceDebug {
        ForceDebug() { Log::ForceLevel(LogLevel::Debug); }
        ~ForceDebug() { Log::ForceLevel(std::nullopt); }
    } debug;
    test::LogCapture log;
    // Keeps the first 85 characters of the real key, so a message quoting the rejected key would
    // also be caught by the search below.
    const std::string badKey = kKey.substr(0, 85) + "!";
    for (const std::string& key : {kKey, badKey}) {
        AdSession s;
        s.Start(key);
        s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
        s.w.Frames(2 * kFramesPerSecond + 1);
        s.ads.Show(AdUnitKind::Rewarded, kRewardedId);
        s.w.Frames(5 * kFramesPerSecond + 1);
        // With the bad key no ad comes up, so there may be no button to tap.
        if (s.Part("AdCloseButton")) s.Tap("AdCloseButton");
    }
    // Makes sure that lines were captured, since the search below would pass on an empty log.
    ASSERT_GE(log.Count("Ad mediation"), 3u);
    EXPECT_EQ(log.Count("SDK key"), 1u);
    // Searching for the first 40 characters also finds a key that was cut short before it was
    // logged.
    for (const test::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find(kKey.substr(0, 40)), std::string::npos);
}

// The world's own Ads system serves the units named in the operator's settings.
TEST(LocalAdMediationTest, TheWorldsAdsServeTheSettingsUnits) {
    test::TestWorld w;
    const ServiceSettings& settings = w->System<ServiceConfig>().Settings();
    ASSERT_TRUE(settings.AdsEnabled());
    AdMediationService& ads = w->System<Ads>().Service();
    RecordingListener listener;
    // Set before Initialize, so that the "Initialized" event is recorded.
    ads.SetListener(&listener);
    ads.SetSdkKey(settings.sdkKey);
    ads.Initialize();
    ads.Load(AdUnitKind::Rewarded, settings.rewardedUnitId);
    // The wait follows the configured load time, with one added frame for the callback.
    w.Frames(static_cast<int>(settings.adLoadSeconds * kFramesPerSecond) + 1);
    EXPECT_EQ(listener.events, (Events{"Initialized", "RewardedLoaded"}));
    // Two events but one unit ID: only the load names a unit.
    EXPECT_EQ(listener.unitIds, (std::vector<std::string>{settings.rewardedUnitId}));
}

}  // namespace
}  // namespace vt
