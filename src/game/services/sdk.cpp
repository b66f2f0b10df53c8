/*
 * Connects the game to ads, analytics and a connectivity check through one object that outlives
 * scene changes. Awake registers it, reads the settings and starts the services; Start requests
 * the first ads. After that the ad service's notifications drive the cycle: a hidden or failed ad
 * leads to the next load, with growing waits after failed loads. A rewarded show stores its
 * reason, and PayOut reads it back when the reward notification arrives, so the reason must be
 * stored before the show.
 */
#include "game/services/sdk.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "game/abilities/ability_screen.h"
#include "game/hub/hub_controller.h"
#include "game/hub/skin_shop.h"
#include "game/ui/level/finish_screen.h"
#include "game/ui/level/game_over_screen.h"
#include "game/weapons/weapon_stand.h"
#include "platform/core/log.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/http.h"
#include "platform/services/service_settings.h"

namespace game {

VT_REFLECT(SDK) {
    // The retries pass LoadInterstitial and LoadRewardedAd to Invoke as strings, so a rename has
    // to change the strings there as well.
    type.Field("_interstitialDelay", &SDK::_interstitialDelay)
        .Method("LoadInterstitial", &SDK::LoadInterstitial)
        .Method("LoadRewardedAd", &SDK::LoadRewardedAd);
}

namespace {

// 2, 4, 8, 16, 32, then 64 s for every further failure in a row.
float RetryDelay(int32_t attempt) {
    // Attempt 1 gives 2 seconds and attempt 3 gives 8. The clamp holds attempt 7 at 64 and keeps
    // the shift within the range of an int.
    return static_cast<float>(1 << std::clamp(attempt, 0, SDK::MAX_RETRY_EXPONENT));
}

}  // namespace

void SDK::Awake() {
    if (!GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst)) {
        // The surviving facade already holds the services; a second one would steal their notifications.
        GetGameObject().SetActive(false);
        // Leaves before the listener is set, so _listening stays false and this copy's OnDestroy
        // does not unhook the surviving one.
        return;
    }
    GetWorld().DontDestroyOnLoad(GetGameObject());

    const vt::ServiceSettings& settings = GetWorld().System<vt::ServiceConfig>().Settings();
    INTERSTITIAL_CODE = settings.interstitialUnitId;
    REWARDED_CODE = settings.rewardedUnitId;
    _adsOn = settings.AdsEnabled();

    vt::Analytics& analytics = GetWorld().System<vt::Analytics>();
    // The check completes later; the facade may be gone by then.
    const vt::Ref<SDK> self(*this);
    analytics.EventLog().CheckDependencies([self](bool ok, const std::string& status) {
        SDK* sdk = self.Get();
        if (!sdk) return;
        if (ok) {
            sdk->app = &sdk->GetWorld().System<vt::Analytics>().EventLog();
            return;
        }
        vt::Log::Error("SDK: the event log's dependencies are not available (status: " + status +
                       "); its level-start, tutorial and weapon events are skipped this run");
    });
    analytics.Progression().Initialize();

    // Placed after the analytics calls, so those run even when ads are off.
    if (!_adsOn) return;
    vt::AdMediationService& ads = Mediation();
    // Set before Initialize so that no notification from the start-up is missed.
    ads.SetListener(this);
    _listening = true;
    ads.SetSdkKey(settings.sdkKey);
    ads.Initialize();
}

void SDK::Start() {
    RegularCheckInternetConnection();
    LoadInterstitial();
    LoadRewardedAd();
}

void SDK::OnDestroy() {
    // Only the instance that hooked itself in may unhook. The service was given a plain pointer to
    // this object, which must not remain there once the object is gone.
    if (!_listening) return;
    // At teardown the systems may already be going: only one that still exists is told.
    if (vt::Ads* ads = GetWorld().FindSystem<vt::Ads>()) ads->Service().SetListener(nullptr);
    _listening = false;
}

bool SDK::AdsOn() const {
    return _adsOn;
}

vt::AdMediationService& SDK::Mediation() {
    return GetWorld().System<vt::Ads>().Service();
}

float SDK::Now() const {
    return static_cast<float>(GetWorld().Time());
}

// ---------------------------------------------------------------- connectivity

void SDK::RegularCheckInternetConnection() {
    const std::string& url = GetWorld().System<vt::ServiceConfig>().Settings().connectivityUrl;
    // Without an address nothing is checked and the flag stays false.
    if (url.empty()) return;
    // One request at a time; its answer lands in a slot of its own, so a late answer to a request of a
    // routine that was stopped touches nothing.
    std::shared_ptr<std::optional<bool>> answer;
    // The lambda keeps its own copies of url and answer between frames, and answer tells the
    // stage: no slot means send a request, an empty slot means look again next frame, a filled one
    // means take the result and pause before the next request.
    StartRoutine(vt::MakeRoutine([this, url, answer](vt::RoutineContext&) mutable {
        if (!answer) {
            answer = std::make_shared<std::optional<bool>>();
            GetWorld().System<vt::Http>().Client().Get(url, [slot = answer](bool failed) { *slot = failed; });
            return vt::RoutineStep::NextFrame();
        }
        if (!answer->has_value()) return vt::RoutineStep::NextFrame();
        // The slot holds "failed", hence the negation. Until an answer arrives, the flag keeps the
        // result of the previous check.
        _hasConnection = !**answer;
        answer.reset();
        return vt::RoutineStep::Wait(CONNECTION_CHECK_DELAY);
    }));
}

// ---------------------------------------------------------------- showing

void SDK::TryToShowInterstitial(InterstitialTypes type) {
    // Counted from the game's start, so none plays in its first seconds either.
    if (Now() - _lastInterstitialTime <= static_cast<float>(_interstitialDelay)) return;
    // Calls that come too early or with ads off end without a report; from here on, availability
    // is reported whether or not an ad was ready.
    if (!AdsOn()) return;
    const bool ready = Mediation().IsReady(vt::AdUnitKind::Interstitial, INTERSTITIAL_CODE);
    if (ready) {
        _lastInterstitialType = type;
        Mediation().Show(vt::AdUnitKind::Interstitial, INTERSTITIAL_CODE);
        // Only a show restarts the delay. When no ad was ready, the next call may try again at
        // once.
        _lastInterstitialTime = Now();
    }
    ReportAvailability(AdKind::Interstitial, PlacementName(type), ready);
}

// True means that a video was asked to show, not that it was watched; the payout waits for
// OnRewardedReceived.
bool SDK::TryToShowRewardedVideo(RewardedTypes type) {
    if (AdsOn() && Mediation().IsReady(vt::AdUnitKind::Rewarded, REWARDED_CODE)) {
        // Stored before Show, because PayOut has nothing else to tell it what the video was for.
        _lastRewardedType = type;
        Mediation().Show(vt::AdUnitKind::Rewarded, REWARDED_CODE);
        _lastRewardedTime = Now();
        ReportAvailability(AdKind::Rewarded, PlacementName(type), true);
        return true;
    }
    ReportAvailability(AdKind::Rewarded, PlacementName(type), false);
    // Asks for a video for a later try; with ads off this does nothing.
    LoadRewardedAd();
    return false;
}

void SDK::SetWeaponStand(WeaponStand& stand) {
    _bonusStand = stand;
}

void SDK::LoadInterstitial() {
    if (AdsOn()) Mediation().Load(vt::AdUnitKind::Interstitial, INTERSTITIAL_CODE);
}

void SDK::LoadRewardedAd() {
    if (AdsOn()) Mediation().Load(vt::AdUnitKind::Rewarded, REWARDED_CODE);
}

// ---------------------------------------------------------------- notifications

void SDK::OnInterstitialLoaded(const std::string&) {
    // The next failure starts again from the 2-second wait.
    _retryAttempt = 0;
}

void SDK::OnInterstitialLoadFailed(const std::string&, int) {
    // Held just past the cap: the delay stays at its longest and the count never overflows.
    _retryAttempt = std::min(_retryAttempt, MAX_RETRY_EXPONENT) + 1;
    ReportInterstitialLoadFailed();
    Invoke("LoadInterstitial", RetryDelay(_retryAttempt));
}

void SDK::OnInterstitialDisplayed(const std::string&) {
    ReportInterstitialDisplayed();
}

void SDK::OnInterstitialDisplayFailed(const std::string&, int) {
    // Loads again at once: the growing delay applies to failed loads, not to failed shows.
    LoadInterstitial();
}

void SDK::OnInterstitialHidden(const std::string&) {
    LoadInterstitial();
}

void SDK::OnRewardedLoaded(const std::string&) {
    _retryRewardedType = 0;
}

void SDK::OnRewardedLoadFailed(const std::string&, int) {
    // Counts 1 to 7 and stays there: from 7, min gives 6 and adding one gives 7 again. Kept apart
    // from the interstitial count, so failures of one kind do not slow the other.
    _retryRewardedType = std::min(_retryRewardedType, MAX_RETRY_EXPONENT) + 1;
    Invoke("LoadRewardedAd", RetryDelay(_retryRewardedType));
}

void SDK::OnRewardedDisplayFailed(const std::string&, int) {
    ReportRewarded(vt::AdEventAction::FailedShow, "failed_to_display");
    LoadRewardedAd();
}

void SDK::OnRewardedHidden(const std::string&) {
    LoadRewardedAd();
}

void SDK::OnRewardedReceived(const std::string&, const vt::AdReward&) {
    // Paid here and not in OnRewardedHidden, so a video that closes without a reward notification
    // pays nothing.
    PayOut();
    ReportRewarded(vt::AdEventAction::RewardReceived, "watched");
    LoadRewardedAd();
}

void SDK::PayOut() {
    const vt::World& world = GetWorld();
    // The receiver is looked up now, not when the video was requested. If its screen no longer
    // exists, the reward is dropped without an error.
    switch (_lastRewardedType) {
        case RewardedTypes::Revive:
            if (GameOverScreen* screen = GameOverScreen::Instance(world)) screen->RevivePlayer();
            break;
        case RewardedTypes::PlayerLevelX2Reward:
            // The level-up window opens from either end screen; the finish screen only while it shows.
            if (FinishScreen* finish = FinishScreen::Instance(world); finish && finish->IsActive())
                finish->SendLevelWindowsX2Reward();
            else if (GameOverScreen* over = GameOverScreen::Instance(world))
                over->SendLevelWindowsX2Reward();
            break;
        case RewardedTypes::FinishX2Reward:
            if (FinishScreen* screen = FinishScreen::Instance(world)) screen->GetX2Reward();
            break;
        case RewardedTypes::UpgradeWeapon:
            if (HubController* hub = HubController::Instance(world)) hub->UpgradeWeapon();
            break;
        case RewardedTypes::UpgradeArmor:
            if (SkinShop* shop = SkinShop::Instance(world)) shop->UpgradeShield();
            break;
        case RewardedTypes::ExtraAbility:
            if (AbilityScreen* screen = AbilityScreen::Instance(world)) screen->GetExtraAbility();
            break;
        case RewardedTypes::BonusWeapon:
            // The stand comes from the last SetWeaponStand call and may be gone by now, hence the
            // test.
            if (WeaponStand* stand = _bonusStand.Get()) stand->GetRewardedWeapon();
            break;
    }
}

}  // namespace game
