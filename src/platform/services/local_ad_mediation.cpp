/*
 * Simulates an ad network with a small state machine per unit, from Empty through Loading, Ready
 * and Showing back to Empty. Load and Show start a step or queue a refusal; Update moves loads and
 * videos on by the world's unscaled clock and then delivers the queued notifications. Listener
 * calls pass through Notify and its queue, which is why they can be raised in the middle of a
 * state change. A well-formed key must be set before Initialize, or loads are refused.
 */
#include "platform/services/local_ad_mediation.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/ad_overlay.h"

namespace vt {

namespace {

// Real time is a sum of frame times, so a wait of whole frames may land a rounding error short.
constexpr double kTimeEpsilon = 1e-9;
// Keeps the provider's stream apart from the game's, which starts from the same seed.
constexpr uint64_t kStreamSalt = 0x6164'6d65'6469'6174ull;

const char* KindName(AdUnitKind kind) {
    return kind == AdUnitKind::Interstitial ? "interstitial" : "rewarded";
}

// Uniform in [0, 1): a rate of 0 never fails a load, a rate of 1 always does.
double UnitInterval(uint64_t bits) {
    // The shift keeps the top 53 bits, as many as a double holds exactly, so the largest result is
    // 1 - 2^-53 and never rounds up to 1.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

}  // namespace

LocalAdMediation::LocalAdMediation(World& world, const ServiceSettings& settings)
    : world_(world),
      units_{{AdUnitKind::Interstitial, settings.interstitialUnitId},
             {AdUnitKind::Rewarded, settings.rewardedUnitId}},
      loadSeconds_(settings.adLoadSeconds),
      failRate_(settings.adLoadFailRate),
      videoSeconds_(settings.adVideoSeconds),
      random_(world.Options().seed ^ kStreamSalt) {}

void LocalAdMediation::SetSdkKey(const std::string& key) {
    keyWellFormed_ = IsWellFormedSdkKey(key);
}

void LocalAdMediation::Initialize() {
    // Takes the verdict on the current key, so a call that came before a good key can be repeated
    // after it.
    initialized_ = keyWellFormed_;
    if (!initialized_) {
        Log::Warning(
            "Ad mediation: no well-formed SDK key was set (86 letters, digits, '-' or '_'), so ads stay off; "
            "set \"sdkKey\" in services.json in the data folder.");
        return;
    }
    Notify([](AdListener& l) { l.OnInitialized(); });
}

const LocalAdMediation::Unit* LocalAdMediation::Find(AdUnitKind kind, const std::string& unitId) const {
    // A unit with an empty id in the settings matches no request, not even one with an empty id.
    for (const Unit& unit : units_)
        if (unit.kind == kind && !unit.id.empty() && unit.id == unitId) return &unit;
    return nullptr;
}

LocalAdMediation::Unit* LocalAdMediation::Find(AdUnitKind kind, const std::string& unitId) {
    // as_const selects the const overload; without it this method would call itself. The cast is
    // allowed because the units belong to this non-const object.
    return const_cast<Unit*>(std::as_const(*this).Find(kind, unitId));
}

void LocalAdMediation::Load(AdUnitKind kind, const std::string& unitId) {
    Unit* unit = Find(kind, unitId);
    // The key is tested again because SetSdkKey may run after Initialize: a malformed key then
    // stops new loads. This refusal comes before the one for an unknown unit.
    const int refusal = !initialized_ || !keyWellFormed_ ? kErrorNotInitialized
                        : !unit                          ? kErrorUnknownUnit
                                                         : 0;
    if (refusal != 0) {
        NotifyLoadFailed(kind, unitId, refusal);
        return;
    }
    // A unit that is loading, ready or on screen ignores the request without a notification, and a
    // load under way keeps its start time.
    if (unit->state != State::Empty) return;
    unit->state = State::Loading;
    unit->since = world_.UnscaledTime();
}

bool LocalAdMediation::IsReady(AdUnitKind kind, const std::string& unitId) const {
    const Unit* unit = Find(kind, unitId);
    return unit && unit->state == State::Ready;
}

void LocalAdMediation::Show(AdUnitKind kind, const std::string& unitId) {
    Unit* unit = Find(kind, unitId);
    if (!unit) {
        NotifyDisplayFailed(kind, unitId, kErrorUnknownUnit);
        return;
    }
    const bool onScreen = std::any_of(std::begin(units_), std::end(units_),
                                      [](const Unit& u) { return u.state == State::Showing; });
    if (unit->state != State::Ready || onScreen) {
        // A unit that could not show is spent: the game asks for the next load.
        unit->state = State::Empty;
        NotifyDisplayFailed(kind, unitId, onScreen ? kErrorAnotherAdShowing : kErrorNotReady);
        return;
    }
    PlayVideo(*unit);
}

void LocalAdMediation::PlayVideo(Unit& unit) {
    unit.state = State::Showing;
    unit.since = world_.UnscaledTime();
    unit.watched = false;
    AdOverlay& overlay = AdOverlay::Create(world_, unit.kind, videoSeconds_);
    // The callbacks hold this service and a reference into units_, a fixed array whose elements do
    // not move, so the service must outlive the overlay's use of them.
    overlay.onClose = [this, &unit] { Close(unit); };
    const std::string id = unit.id;
    if (unit.kind == AdUnitKind::Interstitial) {
        overlay.onLearnMore = [this, id] { Notify([id](AdListener& l) { l.OnInterstitialClicked(id); }); };
        Notify([id](AdListener& l) { l.OnInterstitialDisplayed(id); });
    } else {
        overlay.onLearnMore = [this, id] { Notify([id](AdListener& l) { l.OnRewardedClicked(id); }); };
        // Both messages share one queued call, so nothing can come between the display and its
        // revenue.
        Notify([id](AdListener& l) {
            l.OnRewardedDisplayed(id);
            l.OnRewardedRevenuePaid(id, kRevenuePerView);
        });
    }
    unit.overlay = Ref<AdOverlay>(overlay);
    Log::Debug(std::string("Ad mediation: showing the ") + KindName(unit.kind) + " unit " + id);
}

// The close button exists only once the video is over; a call before then (a bot calling the method
// by name) is refused as a real video would refuse it.
void LocalAdMediation::Close(Unit& unit) {
    if (unit.state != State::Showing || !unit.watched) return;
    // The overlay is already gone when Update closes a unit whose video something else removed.
    if (AdOverlay* overlay = unit.overlay.Get()) world_.Destroy(overlay->GetGameObject());
    unit.overlay = {};
    unit.state = State::Empty;
    const std::string id = unit.id;
    if (unit.kind == AdUnitKind::Interstitial)
        Notify([id](AdListener& l) { l.OnInterstitialHidden(id); });
    else
        Notify([id](AdListener& l) { l.OnRewardedHidden(id); });
}

void LocalAdMediation::FinishLoad(Unit& unit) {
    // One number is drawn per finished load whatever the rate, so changing the rate does not shift
    // later draws. At a rate of 0.25 a draw of 0.2 fails and one of 0.25 loads.
    if (UnitInterval(random_.NextU64()) < failRate_) {
        unit.state = State::Empty;
        NotifyLoadFailed(unit.kind, unit.id, kErrorNoFill);
        return;
    }
    unit.state = State::Ready;
    const std::string id = unit.id;
    if (unit.kind == AdUnitKind::Interstitial)
        Notify([id](AdListener& l) { l.OnInterstitialLoaded(id); });
    else
        Notify([id](AdListener& l) { l.OnRewardedLoaded(id); });
    Log::Debug(std::string("Ad mediation: the ") + KindName(unit.kind) + " unit " + id + " loaded");
}

void LocalAdMediation::Update() {
    const double now = world_.UnscaledTime();
    for (Unit& unit : units_) {
        // With a load time of 1 second, an elapsed 0.9999999999 is enough: it is 1e-10 short and
        // the tolerance is 1e-9.
        if (unit.state == State::Loading && now - unit.since + kTimeEpsilon >= loadSeconds_) FinishLoad(unit);
        if (unit.state != State::Showing) continue;
        AdOverlay* overlay = unit.overlay.Get();
        if (!overlay) {
            // Something else removed the video: it ends as if closed.
            unit.watched = true;
            // Close refuses an unwatched unit, hence the flag above. The reward step below is
            // skipped, so a rewarded video removed early reports hidden without a reward.
            Close(unit);
            continue;
        }
        const double remaining = std::max(0.0, videoSeconds_ - (now - unit.since) - kTimeEpsilon);
        overlay->ShowRemaining(remaining);
        // The unit stays in Showing until it is closed, so this point is reached again in later
        // frames; watched makes the reward go out once.
        if (remaining > 0 || unit.watched) continue;
        unit.watched = true;
        if (unit.kind == AdUnitKind::Rewarded) {
            const std::string id = unit.id;
            Notify([id](AdListener& l) { l.OnRewardedReceived(id, AdReward{"Reward", 1}); });
        }
    }

    // Calls made by the listener queue for the next frame, so a handler that asks again cannot loop.
    const uint64_t frame = world_.FrameCount();
    // Calls are stamped in the order they are queued, so looking at the front is enough to find
    // those that are due.
    while (!pending_.empty() && pending_.front().frame <= frame) {
        // Taken out of the queue before it runs, because the listener may call Load or Show, which
        // can append to pending_.
        const std::function<void(AdListener&)> call = std::move(pending_.front().call);
        pending_.pop_front();
        // Without a listener a due call is discarded, not kept for one set later.
        if (listener_) call(*listener_);
    }
}

void LocalAdMediation::Notify(std::function<void(AdListener&)> call) {
    // A call queued in frame 10 is stamped 11, so the Update of frame 10 leaves it waiting.
    pending_.push_back({world_.FrameCount() + 1, std::move(call)});
}

void LocalAdMediation::NotifyLoadFailed(AdUnitKind kind, const std::string& unitId, int errorCode) {
    // The queued call runs after the caller has returned, so it carries its own copy of the id.
    const std::string id = unitId;
    if (kind == AdUnitKind::Interstitial)
        Notify([id, errorCode](AdListener& l) { l.OnInterstitialLoadFailed(id, errorCode); });
    else
        Notify([id, errorCode](AdListener& l) { l.OnRewardedLoadFailed(id, errorCode); });
    Log::Debug(std::string("Ad mediation: the ") + KindName(kind) + " unit " + id +
               " failed to load (error " + std::to_string(errorCode) + ")");
}

// Only queues the message; resetting the unit is the caller's part, as Show does beforehand.
void LocalAdMediation::NotifyDisplayFailed(AdUnitKind kind, const std::string& unitId, int errorCode) {
    const std::string id = unitId;
    if (kind == AdUnitKind::Interstitial)
        Notify([id, errorCode](AdListener& l) { l.OnInterstitialDisplayFailed(id, errorCode); });
    else
        Notify([id, errorCode](AdListener& l) { l.OnRewardedDisplayFailed(id, errorCode); });
}

}  // namespace vt
