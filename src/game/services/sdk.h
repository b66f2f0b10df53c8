#pragma once
// The one facade to the game's outside services: the ad mediation (an interstitial and a rewarded
// unit), the three analytics services and a periodic connectivity check. Screens ask it for videos
// with a reason; when a rewarded video pays out, it calls back whoever asked, chosen by the reason it
// remembered. Controllers report game events through it (sdk_reports.cpp). The first facade survives
// scene loads; a later copy stands down. With ads off in the operator's settings no video is ever
// ready and the game goes on.

#include <cstdint>
#include <string>

#include "game/services/rewarded_types.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_services.h"

namespace game {

class WeaponStand;

class SDK : public vt::Component, public vt::AdListener {
    VT_TYPE(SDK, vt::Component)

public:
    static SDK* Instance(const vt::World& world) { return world.Instance<SDK>(); }

    // Least game time between two interstitials, in seconds.
    int32_t _interstitialDelay = 30;

    static constexpr float CONNECTION_CHECK_DELAY = 10;
    static constexpr int32_t MAX_RETRY_EXPONENT = 6;

    // Past the time gate: shows the interstitial when one is loaded; reports either way.
    void TryToShowInterstitial(InterstitialTypes type);
    // True when a video started; its payout follows the type of the latest request.
    bool TryToShowRewardedVideo(RewardedTypes type);
    // The in-level stand a BonusWeapon video pays out to.
    void SetWeaponStand(WeaponStand& stand);

    void LoadInterstitial();
    void LoadRewardedAd();

    // --- reports (sdk_reports.cpp) ---
    void StartLevelEvent();
    void DeathLevelEvent();
    void CompleteLevelEvent();
    void TutorialStepEvent(const std::string& eventName);
    void LevelUpEvent();
    void ArmorUpgradeEvent(int32_t level);
    void BuyWeaponEvent(const std::string& category, const std::string& weapon);
    void UpgradeWeaponEvent(const std::string& category, const std::string& weapon, int32_t upgradeLevel);
    void GetStarterPackEvent(const std::string& result);
    void BuySkinEvent(const std::string& skinType, const std::string& skinName, const std::string& skinRarity,
                      const std::string& unlockType);

    bool HasConnection() const { return _hasConnection; }
    bool EventLogReady() const { return app != nullptr; }

    // --- the mediation's notifications ---
    void OnInitialized() override {}
    void OnInterstitialLoaded(const std::string& unitId) override;
    void OnInterstitialLoadFailed(const std::string& unitId, int errorCode) override;
    void OnInterstitialDisplayed(const std::string& unitId) override;
    void OnInterstitialDisplayFailed(const std::string& unitId, int errorCode) override;
    void OnInterstitialClicked(const std::string&) override {}
    void OnInterstitialHidden(const std::string& unitId) override;
    void OnRewardedLoaded(const std::string& unitId) override;
    void OnRewardedLoadFailed(const std::string& unitId, int errorCode) override;
    void OnRewardedDisplayed(const std::string&) override {}
    void OnRewardedDisplayFailed(const std::string& unitId, int errorCode) override;
    void OnRewardedClicked(const std::string&) override {}
    void OnRewardedHidden(const std::string& unitId) override;
    void OnRewardedRevenuePaid(const std::string&, double) override {}
    void OnRewardedReceived(const std::string& unitId, const vt::AdReward& reward) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class AdKind { Interstitial, Rewarded };

    bool AdsOn() const;
    vt::AdMediationService& Mediation();
    void RegularCheckInternetConnection();
    void PayOut();
    float Now() const;

    // Reports of the ad flows (sdk_reports.cpp).
    vt::AnalyticsFields AdFields(AdKind kind, const char* placement, const char* result) const;
    void ReportAvailability(AdKind kind, const char* placement, bool shown);
    void ReportInterstitialLoadFailed();
    void ReportInterstitialDisplayed();
    void ReportRewarded(vt::AdEventAction action, const char* result);
    void ReportLevelFinish(vt::ProgressionStatus status, const char* result, const char* logName);
    // The "when ready" reports of the event log go only through the handle.
    void LogWhenReady(const std::string& name, const vt::AnalyticsFields& parameters);
    const std::string& NetworkName();

    vt::EventLogService* app = nullptr;
    std::string INTERSTITIAL_CODE;
    std::string REWARDED_CODE;
    bool _hasConnection = false;
    int32_t _retryAttempt = 0;
    int32_t _retryRewardedType = 0;
    float _lastInterstitialTime = 0;
    InterstitialTypes _lastInterstitialType = InterstitialTypes::Finish;
    vt::Ref<WeaponStand> _bonusStand;
    float _lastRewardedTime = 0;
    RewardedTypes _lastRewardedType = RewardedTypes::Revive;

    bool _adsOn = false;
    bool _listening = false;
};

}  // namespace game
