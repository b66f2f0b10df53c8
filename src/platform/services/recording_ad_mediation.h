#pragma once
// An ad mediation service a test drives by hand: it keeps every load and show it is asked for (with the
// time of the asking), and the test decides when a unit is ready, when a load fails and how a shown
// video plays out. Notifications reach the listener only from those test calls, never from inside a
// request, as a real service delivers them later.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/ad_mediation.h"

namespace vt {

struct AdRequest {
    enum class Op { Load, Show };
    Op op;
    AdUnitKind kind;
    std::string unitId;
    double time;  // of the clock given at construction; 0 without one
};

class RecordingAdMediation final : public AdMediationService {
public:
    explicit RecordingAdMediation(std::function<double()> clock = {}) : clock_(std::move(clock)) {}

    void SetListener(AdListener* listener) override { listener_ = listener; }
    void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void Initialize() override;
    void Load(AdUnitKind kind, const std::string& unitId) override;
    bool IsReady(AdUnitKind kind, const std::string& unitId) const override;
    void Show(AdUnitKind kind, const std::string& unitId) override;

    // --- the test's side ---
    // The unit's load completed (loaded notification) or failed (load-failed notification).
    void MakeReady(AdUnitKind kind);
    void FailLoad(AdUnitKind kind, int errorCode = -1);
    // The shown video plays: displayed, then (rewarded) the reward, then hidden.
    void PlayToEnd(AdUnitKind kind);
    // The shown video could not be displayed.
    void FailDisplay(AdUnitKind kind, int errorCode = -1);

    const std::vector<AdRequest>& Requests() const { return requests_; }
    // The times at which loads of one unit were asked, in order.
    std::vector<double> LoadTimes(AdUnitKind kind) const;
    int Shows(AdUnitKind kind) const;
    bool Initialized() const { return initialized_; }
    bool KeySet() const { return keySet_; }
    AdListener* Listener() const { return listener_; }

private:
    bool& Ready(AdUnitKind kind) {
        return kind == AdUnitKind::Interstitial ? interstitialReady_ : rewardedReady_;
    }
    std::string UnitOf(AdUnitKind kind) const;

    std::function<double()> clock_;
    AdListener* listener_ = nullptr;
    bool keySet_ = false;
    bool initialized_ = false;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    std::vector<AdRequest> requests_;
};

}  // namespace vt
