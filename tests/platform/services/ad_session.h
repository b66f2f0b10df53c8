/*
 * Shared support for the ad tests, which drive the provider through its public service and read
 * back what a player or the game would notice. A session builds the world, installs the provider
 * and attaches the listener; a test then starts it, loads a unit, shows it and steps frames.
 * Overlay parts are looked up by name on every call, so the helpers also work before the overlay
 * exists and after it is gone.
 */
#pragma once
// The local ad provider under test: a world whose Ads system runs it, a listener that writes down every
// notification, and a finger on the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/services/ads.h"
#include "platform/services/local_ad_mediation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace vt::adtest {

inline const std::string kInterstitialId = "0123456789abcdef";
inline const std::string kRewardedId = "fedcba9876543210";
constexpr int kFramesPerSecond = 60;

inline std::string MakeKey() {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    std::string key;
    // Steps of 7 through 64 characters visit each one before repeating, as 7 and 64 share no
    // factor: a, h, o and so on, back at a for i = 64. The key is the same on every run.
    for (size_t i = 0; i < 86; ++i) key += alphabet[(i * 7) % alphabet.size()];
    return key;
}
inline const std::string kKey = MakeKey();

// The defaults load in 2 s, never fail and play for 5 s; tests count their frames from these
// numbers.
inline ServiceSettings Settings(double loadSeconds = 2, double failRate = 0, double videoSeconds = 5) {
    ServiceSettings settings;
    settings.interstitialUnitId = kInterstitialId;
    settings.rewardedUnitId = kRewardedId;
    settings.adLoadSeconds = loadSeconds;
    settings.adLoadFailRate = failRate;
    settings.adVideoSeconds = videoSeconds;
    return settings;
}

inline const std::string& IdOf(AdUnitKind kind) {
    return kind == AdUnitKind::Interstitial ? kInterstitialId : kRewardedId;
}

// Every notification as one word (and its error code), in the order it arrived; and the unit ids named.
class RecordingListener final : public AdListener {
public:
    std::vector<std::string> events;
    // Initialisation names no unit, so this list is shorter than events: after a start and one
    // load, events holds two entries and this one.
    std::vector<std::string> unitIds;

    void OnInitialized() override { events.push_back("Initialized"); }
    void OnInterstitialLoaded(const std::string& id) override { Add("InterstitialLoaded", id); }
    void OnInterstitialLoadFailed(const std::string& id, int code) override {
        // The code becomes part of the word, so code 3 is recorded as "InterstitialLoadFailed 3"
        // and a test comparing events checks it too.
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
        // A payment of zero or less gets a different word, so a test expecting the plain one fails
        // without checking the amount itself.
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
        // The key goes in before Initialize, and the listener is already attached by the
        // constructor, so it can hear the initialisation.
        ads.SetSdkKey(key);
        ads.Initialize();
    }
    // Starts the provider and loads the unit until the listener heard it loaded.
    void StartLoaded(AdUnitKind kind, double loadSeconds = 2) {
        Start();
        ads.Load(kind, IdOf(kind));
        // The default gives 2 * 60 + 1 = 121 frames, one beyond the load time. The argument must
        // match adLoadSeconds if a test changes that setting.
        w.Frames(static_cast<int>(loadSeconds * kFramesPerSecond) + 1);
    }

    GameObject* Part(const std::string& name) { return w->Find("AdOverlay/" + name); }
    bool Shown(const std::string& name) {
        GameObject* part = Part(name);
        // False both for a missing part and for one that is hidden, itself or through a parent.
        return part && part->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        GameObject* part = Part(name);
        // The placeholder lets a comparison fail readably when the part is missing; a part that
        // exists must carry a Text.
        return part ? part->GetComponent<Text>()->text : "(none)";
    }

    // Press and release at a canvas point, as a finger would, then one frame for what it caused.
    void TapAt(Vec2 canvasPoint) {
        // Pointer events are in screen coordinates, while layouts and tests speak in canvas units.
        const Vec2 screen = w->System<UiSystem>().CanvasToScreen(canvasPoint);
        w->GetInput().PushPointer({PointerEvent::Kind::Down, screen, 0});
        // A frame between press and release, so that they arrive in separate frames.
        w.Frames(1);
        w->GetInput().PushPointer({PointerEvent::Kind::Up, screen, 0});
        w.Frames(2);
    }
    void Tap(const std::string& name) {
        GameObject* part = Part(name);
        // A failed assert leaves only this helper; the calling test carries on.
        ASSERT_NE(part, nullptr) << name;
        // Taps the middle of the part's rectangle without asking whether it is shown.
        TapAt(part->GetComponent<RectTransform>()->CanvasRect().center);
    }

    // Must stay above ads, which is initialised from it.
    test::TestWorld w;
    AdMediationService& ads;
    RecordingListener listener;
};

using Events = std::vector<std::string>;

}  // namespace vt::adtest
