#include "platform/services/local_ad_mediation.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace vt {
namespace {

const std::string kInterstitialId = "0123456789abcdef";
const std::string kRewardedId = "fedcba9876543210";
constexpr int kFramesPerSecond = 60;

std::string MakeKey() {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    std::string key;
    for (size_t i = 0; i < 86; ++i) key += alphabet[(i * 7) % alphabet.size()];
    return key;
}
const std::string kKey = MakeKey();

ServiceSettings Settings(double loadSeconds = 2, double failRate = 0, double videoSeconds = 5) {
    ServiceSettings settings;
    settings.interstitialUnitId = kInterstitialId;
    settings.rewardedUnitId = kRewardedId;
    settings.adLoadSeconds = loadSeconds;
    settings.adLoadFailRate = failRate;
    settings.adVideoSeconds = videoSeconds;
    return settings;
}

const std::string& IdOf(AdUnitKind kind) {
    return kind == AdUnitKind::Interstitial ? kInterstitialId : kRewardedId;
}

// Every notification as one word (and its error code), in the order it arrived; and the unit ids named.
class RecordingListener final : public AdListener {
public:
    std::vector<std::string> events;
    std::vector<std::string> unitIds;

    void OnInitialized() override { events.push_back("Initialized"); }
    void OnInterstitialLoaded(const std::string& id) override { Add("InterstitialLoaded", id); }
    void OnInterstitialLoadFailed(const std::string& id, int code) override {
        Add("InterstitialLoadFailed " + std::to_string(code), id);
    }
    void OnInterstitialDisplayed(const std::string& id) override { Add("InterstitialDisplayed", id); }
    void OnInterstitialDisplayFailed(const std::string& id, int code) override {
        Add("InterstitialDisplayFailed " + std::to_string(code), id);
    }
    void OnInterstitialClicked(const std::string& id) override { Add("InterstitialClicked", id); }
    void OnInterstitialHidden(const std::string& id) override { Add("InterstitialHidden", id); }
    void OnRewardedLoaded(const std::string& id) override { Add("RewardedLoaded", id); }
    void OnRewardedLoadFailed(const std::string& id, int code) override {
        Add("RewardedLoadFailed " + std::to_string(code), id);
    }
    void OnRewardedDisplayed(const std::string& id) override { Add("RewardedDisplayed", id); }
    void OnRewardedDisplayFailed(const std::string& id, int code) override {
        Add("RewardedDisplayFailed " + std::to_string(code), id);
    }
    void OnRewardedClicked(const std::string& id) override { Add("RewardedClicked", id); }
    void OnRewardedHidden(const std::string& id) override { Add("RewardedHidden", id); }
    void OnRewardedRevenuePaid(const std::string& id, double revenue) override {
        Add(revenue > 0 ? "RewardedRevenuePaid" : "RewardedRevenuePaid nothing", id);
    }
    void OnRewardedReceived(const std::string& id, const AdReward& reward) override {
        Add(reward.amount > 0 ? "RewardedReceived" : "RewardedReceived nothing", id);
    }

private:
    void Add(const std::string& event, const std::string& id) {
        events.push_back(event);
        unitIds.push_back(id);
    }
};

// A world whose Ads system runs the local provider, with a listener attached, and a finger on the screen.
struct AdSession {
    explicit AdSession(const ServiceSettings& settings = Settings(), uint64_t seed = 1,
                       const std::filesystem::path& content = VANTORRA_CONTENT_DIR)
        : w(content, seed),
          ads(w->AddSystem(std::make_unique<Ads>(std::make_unique<LocalAdMediation>(*w, settings)))
                  .Service()) {
        ads.SetListener(&listener);
    }

    void Start(const std::string& key = kKey) {
        ads.SetSdkKey(key);
        ads.Initialize();
    }
    // Starts the provider and loads the unit until the listener heard it loaded.
    void StartLoaded(AdUnitKind kind, double loadSeconds = 2) {
        Start();
        ads.Load(kind, IdOf(kind));
        w.Frames(static_cast<int>(loadSeconds * kFramesPerSecond) + 1);
    }

    GameObject* Part(const std::string& name) { return w->Find("AdOverlay/" + name); }
    bool Shown(const std::string& name) {
        GameObject* part = Part(name);
        return part && part->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        GameObject* part = Part(name);
        return part ? part->GetComponent<Text>()->text : "(none)";
    }

    // Press and release at a canvas point, as a finger would, then one frame for what it caused.
    void TapAt(Vec2 canvasPoint) {
        const Vec2 screen = w->System<UiSystem>().CanvasToScreen(canvasPoint);
        w->GetInput().PushPointer({PointerEvent::Kind::Down, screen, 0});
        w.Frames(1);
        w->GetInput().PushPointer({PointerEvent::Kind::Up, screen, 0});
        w.Frames(2);
    }
    void Tap(const std::string& name) {
        GameObject* part = Part(name);
        ASSERT_NE(part, nullptr) << name;
        TapAt(part->GetComponent<RectTransform>()->CanvasRect().center);
    }

    test::TestWorld w;
    AdMediationService& ads;
    RecordingListener listener;
};

using Events = std::vector<std::string>;

// A load takes adLoadSeconds of real time, whatever the time scale: a paused game still gets its ads.
TEST(LocalAdMediationTest, ALoadTakesItsTimeInRealTime) {
    for (AdUnitKind kind : {AdUnitKind::Interstitial, AdUnitKind::Rewarded}) {
        for (float timeScale : {1.0f, 0.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << static_cast<int>(kind) << " time scale " << timeScale);
            AdSession s;
            s.w->SetTimeScale(timeScale);
            s.Start();
            s.ads.Load(kind, IdOf(kind));

            s.w.Frames(2 * kFramesPerSecond - 1);
            EXPECT_FALSE(s.ads.IsReady(kind, IdOf(kind)));
            s.w.Frames(1);
            EXPECT_TRUE(s.ads.IsReady(kind, IdOf(kind)));
            s.w.Frames(1);
            const std::string loaded =
                kind == AdUnitKind::Interstitial ? "InterstitialLoaded" : "RewardedLoaded";
            EXPECT_EQ(s.listener.events, (Events{"Initialized", loaded}));

            // Asking again while it is loaded changes nothing.
            s.ads.Load(kind, IdOf(kind));
            s.w.Frames(3 * kFramesPerSecond);
            EXPECT_EQ(s.listener.events, (Events{"Initialized", loaded}));
            EXPECT_TRUE(s.ads.IsReady(kind, IdOf(kind)));
        }
    }
}

// Twelve loads in a row, each shown and closed when it loads: "L" loaded, "F" failed (no fill).
std::string LoadPattern(double failRate, uint64_t seed) {
    AdSession s(Settings(0.5, failRate, 0), seed);
    s.Start();
    s.w.Frames(1);
    std::string pattern;
    for (int i = 0; i < 12; ++i) {
        s.listener.events.clear();
        s.ads.Load(AdUnitKind::Interstitial, kInterstitialId);
        s.w.Frames(kFramesPerSecond / 2 + 1);
        if (s.listener.events == Events{"InterstitialLoaded"}) {
            pattern += 'L';
            s.ads.Show(AdUnitKind::Interstitial, kInterstitialId);
            s.w.Frames(1);
            s.w->FindObjectOfType<AdOverlay>()->Close();
            s.w.Frames(1);
        } else if (s.listener.events ==
                   Events{"InterstitialLoadFailed " + std::to_string(LocalAdMediation::kErrorNoFill)}) {
            pattern += 'F';
        } else {
            pattern += '?';
        }
    }
    // The provider draws from its own stream: the game's random sequence is untouched.
    Random fresh(seed);
    EXPECT_EQ(s.w->Rng().NextU64(), fresh.NextU64());
    return pattern;
}

TEST(LocalAdMediationTest, LoadsFailAtTheSettingsRateFromASeededStream) {
    struct Case {
        double rate;
        uint64_t seed;
        std::string pattern;
    };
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

struct ViewCase {
    AdUnitKind kind;
    float timeScale;
    std::string title;
    Events events;
};

// A whole view through the screen: shown, "Learn more" tapped, the countdown run out (in real time, so
// also while the game is paused), the close button tapped.
TEST(LocalAdMediationTest, AFullViewReportsInOrder) {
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

TEST(LocalAdMediationTest, TheVideoCannotBeClosedBeforeItsCountdownEnds) {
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
TEST(LocalAdMediationTest, TheVideoSwallowsEveryPressMeantForTheGame) {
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
TEST(LocalAdMediationTest, AVideoOutlivesASceneLoadAndEndsHiddenWhenRemoved) {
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

// Show of a unit that cannot play reports a display failure in the next frame, never inside the call,
// and leaves the unit empty for the next load.
TEST(LocalAdMediationTest, AShowThatCannotPlayReportsADisplayFailure) {
    struct Case {
        std::string name;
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
             s.w.Frames(kFramesPerSecond);
         },
         kRewardedId, LocalAdMediation::kErrorNotReady},
        {"an unknown unit", [](AdSession& s) { s.StartLoaded(AdUnitKind::Rewarded); }, "00000000000000aa",
         LocalAdMediation::kErrorUnknownUnit},
        {"another video on screen",
         [](AdSession& s) {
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
        const size_t before = s.listener.events.size();

        s.ads.Show(AdUnitKind::Rewarded, c.unitId);
        EXPECT_EQ(s.listener.events.size(), before);
        s.w.Frames(1);
        EXPECT_EQ(s.listener.events.back(), "RewardedDisplayFailed " + std::to_string(c.error));
        EXPECT_FALSE(s.Shown("AdBackground") && s.TextOf("AdTitle") == "Rewarded video");
        EXPECT_FALSE(s.ads.IsReady(AdUnitKind::Rewarded, c.unitId));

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
        if (c.key) s.ads.SetSdkKey(*c.key);
        if (c.initialize) s.ads.Initialize();
        s.ads.Load(AdUnitKind::Interstitial, kInterstitialId);
        s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
        s.w.Frames(3 * kFramesPerSecond);
        EXPECT_EQ(s.listener.events,
                  (Events{"InterstitialLoadFailed " + fail, "RewardedLoadFailed " + fail}));
        EXPECT_FALSE(s.ads.IsReady(AdUnitKind::Interstitial, kInterstitialId));
        EXPECT_FALSE(s.ads.IsReady(AdUnitKind::Rewarded, kRewardedId));
    }
}

// The key is the operator's secret: whatever happens, no log line holds it (or most of it).
TEST(LocalAdMediationTest, TheKeyNeverReachesTheLog) {
    struct ForceDebug {
        ForceDebug() { Log::ForceLevel(LogLevel::Debug); }
        ~ForceDebug() { Log::ForceLevel(std::nullopt); }
    } debug;
    test::LogCapture log;
    const std::string badKey = kKey.substr(0, 85) + "!";
    for (const std::string& key : {kKey, badKey}) {
        AdSession s;
        s.Start(key);
        s.ads.Load(AdUnitKind::Rewarded, kRewardedId);
        s.w.Frames(2 * kFramesPerSecond + 1);
        s.ads.Show(AdUnitKind::Rewarded, kRewardedId);
        s.w.Frames(5 * kFramesPerSecond + 1);
        if (s.Part("AdCloseButton")) s.Tap("AdCloseButton");
    }
    ASSERT_GE(log.Count("Ad mediation"), 3u);
    EXPECT_EQ(log.Count("SDK key"), 1u);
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
    ads.SetListener(&listener);
    ads.SetSdkKey(settings.sdkKey);
    ads.Initialize();
    ads.Load(AdUnitKind::Rewarded, settings.rewardedUnitId);
    w.Frames(static_cast<int>(settings.adLoadSeconds * kFramesPerSecond) + 1);
    EXPECT_EQ(listener.events, (Events{"Initialized", "RewardedLoaded"}));
    EXPECT_EQ(listener.unitIds, (std::vector<std::string>{settings.rewardedUnitId}));
}

}  // namespace
}  // namespace vt
