#pragma once
// An advertising mediation service: two ad units (an interstitial and a rewarded video), each loaded,
// asked whether it is ready, and shown. Everything it reports reaches one listener, always on the main
// thread (inside a world frame), in the order a mediation service sends it. A phone build puts a real
// mediation SDK behind this interface; the desktop and headless builds use a local provider.

#include <string>

namespace vt {

enum class AdUnitKind { Interstitial, Rewarded };

struct AdReward {
    std::string label;
    int amount = 0;
};

// The fourteen notifications (six of the interstitial unit, eight of the rewarded one) and the
// initialisation. Every handler does nothing unless overridden.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnInitialized() {}

    virtual void OnInterstitialLoaded(const std::string& unitId) {}
    virtual void OnInterstitialLoadFailed(const std::string& unitId, int errorCode) {}
    virtual void OnInterstitialDisplayed(const std::string& unitId) {}
    virtual void OnInterstitialDisplayFailed(const std::string& unitId, int errorCode) {}
    virtual void OnInterstitialClicked(const std::string& unitId) {}
    virtual void OnInterstitialHidden(const std::string& unitId) {}

    virtual void OnRewardedLoaded(const std::string& unitId) {}
    virtual void OnRewardedLoadFailed(const std::string& unitId, int errorCode) {}
    virtual void OnRewardedDisplayed(const std::string& unitId) {}
    virtual void OnRewardedDisplayFailed(const std::string& unitId, int errorCode) {}
    virtual void OnRewardedClicked(const std::string& unitId) {}
    virtual void OnRewardedHidden(const std::string& unitId) {}
    virtual void OnRewardedRevenuePaid(const std::string& unitId, double revenue) {}
    virtual void OnRewardedReceived(const std::string& unitId, const AdReward& reward) {}
};

class AdMediationService {
public:
    virtual ~AdMediationService() = default;
    // One listener at a time (the game's facade); null detaches it. The service never owns it.
    virtual void SetListener(AdListener* listener) = 0;
    // The key is a secret of the game's operator: a service never logs or shows it.
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void Load(AdUnitKind kind, const std::string& unitId) = 0;
    virtual bool IsReady(AdUnitKind kind, const std::string& unitId) const = 0;
    virtual void Show(AdUnitKind kind, const std::string& unitId) = 0;
    // Called by the Ads system once per world frame: a service that keeps time or delivers its
    // notifications in the frame does it here.
    virtual void Update() {}
};

}  // namespace vt
