#pragma once
// The ad mediation service of desktop and headless builds, where no ad network is reachable: it behaves
// like a mediation SDK. It works only after a well-formed SDK key and Initialize; each unit of the
// operator's settings loads after adLoadSeconds of real time and fails with probability adLoadFailRate,
// drawn from a random stream of its own (seeded from the world's seed, so the game's draws stay as they
// were); a shown unit plays a full-screen video (AdOverlay) for adVideoSeconds of real time, which also
// runs while the game is paused, and is closed by the player.
//
// Every notification reaches the listener from the Ads system's update in the frame after the one it
// arose in, in the order it arose: always inside a world frame, never inside the call that caused it.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/service_settings.h"

namespace vt {

class AdOverlay;
class World;

class LocalAdMediation final : public AdMediationService {
public:
    // Error codes of the failure notifications.
    static constexpr int kErrorNoFill = 204;           // the load drew a failure (adLoadFailRate)
    static constexpr int kErrorNotInitialized = -1;    // no well-formed SDK key, or no Initialize yet
    static constexpr int kErrorUnknownUnit = -2;       // a unit id the operator's settings do not name
    static constexpr int kErrorNotReady = -3;          // Show of a unit with no ad loaded
    static constexpr int kErrorAnotherAdShowing = -4;  // Show while a video is on screen
    // What one rewarded view is reported to have paid, and the reward it grants.
    static constexpr double kRevenuePerView = 0.01;

    // The unit ids and the timings come from the settings; the key does not: the game sets it, as it
    // would for a real SDK.
    LocalAdMediation(World& world, const ServiceSettings& settings);

    void SetListener(AdListener* listener) override { listener_ = listener; }
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    void Load(AdUnitKind kind, const std::string& unitId) override;
    bool IsReady(AdUnitKind kind, const std::string& unitId) const override;
    void Show(AdUnitKind kind, const std::string& unitId) override;
    void Update() override;

private:
    enum class State { Empty, Loading, Ready, Showing };
    struct Unit {
        AdUnitKind kind;
        std::string id;
        State state = State::Empty;
        double since = 0;  // real time the load or the video started
        bool watched = false;
        Ref<AdOverlay> overlay;
    };
    struct Pending {
        uint64_t frame;
        std::function<void(AdListener&)> call;
    };

    const Unit* Find(AdUnitKind kind, const std::string& unitId) const;
    Unit* Find(AdUnitKind kind, const std::string& unitId);
    void Notify(std::function<void(AdListener&)> call);
    void NotifyLoadFailed(AdUnitKind kind, const std::string& unitId, int errorCode);
    void NotifyDisplayFailed(AdUnitKind kind, const std::string& unitId, int errorCode);
    void FinishLoad(Unit& unit);
    void PlayVideo(Unit& unit);
    void Close(Unit& unit);

    World& world_;
    Unit units_[2];
    double loadSeconds_;
    double failRate_;
    double videoSeconds_;
    Random random_;
    // Only whether the key was well formed: the key itself is kept nowhere.
    bool keyWellFormed_ = false;
    bool initialized_ = false;
    AdListener* listener_ = nullptr;
    std::deque<Pending> pending_;
};

}  // namespace vt
