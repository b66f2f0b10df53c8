/*
 * Keeps requests apart from their outcomes: loads and shows append to one list, while the
 * test-side methods set the ready flags and call the listener. Those methods take the unit
 * identifier from the recorded requests, so a Load or Show has to come first for the listener to
 * get a real one.
 */
#include "platform/services/recording_ad_mediation.h"

namespace vt {

void RecordingAdMediation::Initialize() {
    initialized_ = true;
    // Answers at once, so a listener set after this call does not hear of it.
    if (listener_) listener_->OnInitialized();
}

void RecordingAdMediation::Load(AdUnitKind kind, const std::string& unitId) {
    requests_.push_back({AdRequest::Op::Load, kind, unitId, clock_ ? clock_() : 0.0});
}

bool RecordingAdMediation::IsReady(AdUnitKind kind, const std::string&) const {
    return kind == AdUnitKind::Interstitial ? interstitialReady_ : rewardedReady_;
}

void RecordingAdMediation::Show(AdUnitKind kind, const std::string& unitId) {
    requests_.push_back({AdRequest::Op::Show, kind, unitId, clock_ ? clock_() : 0.0});
    // A shown video is used up: IsReady stays false until the next MakeReady.
    Ready(kind) = false;
}

std::string RecordingAdMediation::UnitOf(AdUnitKind kind) const {
    // Searches from the newest request, so after loads of units a and b of one kind the answer is
    // b.
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->kind == kind) return it->unitId;
    return {};
}

void RecordingAdMediation::MakeReady(AdUnitKind kind) {
    // Set before the notification, so a listener that calls IsReady from inside it sees the unit
    // ready.
    Ready(kind) = true;
    if (!listener_) return;
    if (kind == AdUnitKind::Interstitial)
        listener_->OnInterstitialLoaded(UnitOf(kind));
    else
        listener_->OnRewardedLoaded(UnitOf(kind));
}

void RecordingAdMediation::FailLoad(AdUnitKind kind, int errorCode) {
    Ready(kind) = false;
    if (!listener_) return;
    if (kind == AdUnitKind::Interstitial)
        listener_->OnInterstitialLoadFailed(UnitOf(kind), errorCode);
    else
        listener_->OnRewardedLoadFailed(UnitOf(kind), errorCode);
}

void RecordingAdMediation::PlayToEnd(AdUnitKind kind) {
    if (!listener_) return;
    // Taken once, so all notifications of this playback name the same unit even if the listener
    // requests another one meanwhile.
    const std::string unit = UnitOf(kind);
    if (kind == AdUnitKind::Interstitial) {
        listener_->OnInterstitialDisplayed(unit);
        listener_->OnInterstitialHidden(unit);
        return;
    }
    listener_->OnRewardedDisplayed(unit);
    listener_->OnRewardedReceived(unit, AdReward{"reward", 1});
    listener_->OnRewardedHidden(unit);
}

void RecordingAdMediation::FailDisplay(AdUnitKind kind, int errorCode) {
    if (!listener_) return;
    if (kind == AdUnitKind::Interstitial)
        listener_->OnInterstitialDisplayFailed(UnitOf(kind), errorCode);
    else
        listener_->OnRewardedDisplayFailed(UnitOf(kind), errorCode);
}

std::vector<double> RecordingAdMediation::LoadTimes(AdUnitKind kind) const {
    std::vector<double> times;
    for (const AdRequest& r : requests_)
        if (r.op == AdRequest::Op::Load && r.kind == kind) times.push_back(r.time);
    return times;
}

int RecordingAdMediation::Shows(AdUnitKind kind) const {
    int n = 0;
    for (const AdRequest& r : requests_) n += r.op == AdRequest::Op::Show && r.kind == kind;
    return n;
}

}  // namespace vt
