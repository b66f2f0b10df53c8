// The catalogue of the game's analytics reports: each goes to up to three services, in a fixed order
// and with a fixed shape per service. Names, keys and literal values are the wire format.

#include <cstdio>

#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "platform/services/analytics.h"
#include "platform/services/service_settings.h"

namespace game {

namespace {

// Takes its string by value, so a temporary is moved into the field, while a caller's const string
// is copied and left intact.
vt::AnalyticsValue Text(std::string text) {
    return vt::AnalyticsValue(std::move(text));
}

// Every integer field passes through int64_t, so an int32_t level and a 64-bit level number reach
// the services as the same value type.
vt::AnalyticsValue Int(int64_t value) {
    return vt::AnalyticsValue(value);
}

// The level number reported everywhere: room 1 of level 1 is 6.
int64_t LevelNumber(const GlobalGameManager& ggm) {
    // Five rooms make a level, so numbers run on without a gap while Room stays within 1 to 5:
    // level 0 gives 1 to 5, level 1 gives 6 to 10. Both operands are widened before the
    // multiplication, so a large Level can't overflow 32 bits.
    return static_cast<int64_t>(ggm.Room) + 5 * static_cast<int64_t>(ggm.Level);
}

// At least three digits, zero-padded: "006", "123".
std::string ProgressionName(const GlobalGameManager& ggm) {
    // The longest 64-bit number takes 20 characters with its sign, so 24 bytes always hold the
    // text and its terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(LevelNumber(ggm)));
    return text;
}

// The fields shared by level_start and level_finish. Level counts from 0 and level_loop from 1:
// with MaxLevelCount at 5, levels 0 to 4 report loop 1 and level 5 reports loop 2.
vt::AnalyticsFields LevelFields(const GlobalGameManager& ggm, const std::string& sceneName) {
    // A cycle length below 1 would divide by zero: such a catalogue counts as one long cycle.
    const int64_t loop = ggm.MaxLevelCount > 0 ? ggm.Level / ggm.MaxLevelCount + 1 : 1;
    return {{"level_number", Int(LevelNumber(ggm))},
            {"level_name", Text(sceneName)},
            {"level_count", Int(ggm.playerData.PlayedLevelCount)},
            {"level_diff", Text("normal")},
            {"level_loop", Int(loop)},
            {"level_random", vt::AnalyticsValue(false)},
            {"level_type", Text(ggm.Room == 5 ? "boss" : "normal")},
            {"game_mode", Text("classic")}};
}

// The event log gets just the level number, not the full set that LevelFields builds for the
// metrics service.
vt::AnalyticsFields LevelParameter(const GlobalGameManager& ggm) {
    return {{"Level", Int(LevelNumber(ggm))}};
}

}  // namespace

// Read from the service settings on each call, so the ad reports follow the configured name and
// hold no copy of it.
const std::string& SDK::NetworkName() {
    return GetWorld().System<vt::ServiceConfig>().Settings().networkName;
}

// Without the handle the event is dropped, not queued, so a report made before app is set never
// reaches the event log.
void SDK::LogWhenReady(const std::string& name, const vt::AnalyticsFields& parameters) {
    if (app) app->LogEvent(name, parameters);
}

// ---------------------------------------------------------------- levels

void SDK::StartLevelEvent() {
    // The level number and counts come from the manager, so in a world without one the start is
    // reported to none of the services.
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("level_start", LevelFields(*ggm, GetWorld().ActiveSceneName()));
    a.Metrics().SendBufferedEvents();
    LogWhenReady("StartLevel", LevelParameter(*ggm));
    a.Progression().ProgressionEvent(vt::ProgressionStatus::Start, ProgressionName(*ggm));
}

// Shared end of a level for both outcomes. The status goes to the progression service under the
// same zero-padded name StartLevelEvent used, which holds only if Room and Level have not changed
// in between; callers must therefore report before advancing them. The event log is reached
// directly here, not through the handle that LogWhenReady checks.
void SDK::ReportLevelFinish(vt::ProgressionStatus status, const char* result, const char* logName) {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    vt::AnalyticsFields fields = LevelFields(*ggm, GetWorld().ActiveSceneName());
    // Appended after the shared fields, so a finish carries exactly the shape of a start plus its
    // outcome.
    fields.emplace_back("result", Text(result));
    a.Metrics().ReportEvent("level_finish", fields);
    a.Metrics().SendBufferedEvents();
    a.Progression().ProgressionEvent(status, ProgressionName(*ggm));
    a.EventLog().LogEvent(logName, LevelParameter(*ggm));
}

void SDK::DeathLevelEvent() {
    ReportLevelFinish(vt::ProgressionStatus::Fail, "lose", "FailLevel");
}

void SDK::CompleteLevelEvent() {
    ReportLevelFinish(vt::ProgressionStatus::Complete, "win", "CompleteLevel");
}

// The metrics service gets one fixed event, "tutorial", with the step as its payload; the other
// two get the step itself as the event name, and the event log gets no parameters.
void SDK::TutorialStepEvent(const std::string& eventName) {
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("tutorial", eventName);
    a.Metrics().SendBufferedEvents();
    a.Progression().DesignEvent(eventName);
    LogWhenReady(eventName, {});
}

// ---------------------------------------------------------------- progress in the hub

void SDK::LevelUpEvent() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    // Reports whatever PlayerLevel holds at the call, so the level must be raised before this is
    // called for the new one to be sent.
    const int32_t level = ggm->playerData.PlayerLevel;
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("level_up", vt::AnalyticsFields{{"level", Int(level)}});
    a.Progression().DesignEvent("level_up", static_cast<double>(level));
    a.EventLog().LogEvent("level_up", {{"level", Int(level)}});
}

// The level comes from the caller, so unlike LevelUpEvent this works without a GlobalGameManager.
// The progression service takes it as a plain number, the other two as a field.
void SDK::ArmorUpgradeEvent(int32_t level) {
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("armor_upgrade", vt::AnalyticsFields{{"level", Int(level)}});
    a.Progression().DesignEvent("armor_upgrade", static_cast<double>(level));
    a.EventLog().LogEvent("armor_upgrade", {{"level", Int(level)}});
}

void SDK::BuyWeaponEvent(const std::string& category, const std::string& weapon) {
    // One field list serves all three services, so they can't disagree on the purchase.
    const vt::AnalyticsFields fields{{"category", Text(category)}, {"weapon", Text(weapon)}};
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("weapon_buy", fields);
    a.Progression().DesignEvent("weapon_buy", fields);
    LogWhenReady("weapon_buy", fields);
}

void SDK::UpgradeWeaponEvent(const std::string& category, const std::string& weapon, int32_t upgradeLevel) {
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    // The metrics service knows the level as "upgradeLevel" while the other two use "level", so
    // the two lists can't be merged without changing what is sent.
    a.Metrics().ReportEvent("weapon_upgrade", vt::AnalyticsFields{{"category", Text(category)},
                                                                  {"weapon", Text(weapon)},
                                                                  {"upgradeLevel", Int(upgradeLevel)}});
    const vt::AnalyticsFields fields{
        {"category", Text(category)}, {"weapon", Text(weapon)}, {"level", Int(upgradeLevel)}};
    a.Progression().DesignEvent("weapon_upgrade", fields);
    LogWhenReady("weapon_upgrade", fields);
}

// The result text is passed on unchecked to all three services, so its values are set entirely by
// the caller.
void SDK::GetStarterPackEvent(const std::string& result) {
    const vt::AnalyticsFields fields{{"result", Text(result)}};
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("starter_pack", fields);
    a.Progression().DesignEvent("starter_pack", fields);
    a.EventLog().LogEvent("starter_pack", fields);
}

void SDK::BuySkinEvent(const std::string& skinType, const std::string& skinName,
                       const std::string& skinRarity, const std::string& unlockType) {
    const vt::AnalyticsFields fields{{"skin_type", Text(skinType)},
                                     {"skin_name", Text(skinName)},
                                     {"skin_rarity", Text(skinRarity)},
                                     {"unlock_type", Text(unlockType)}};
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("skin_unlock", fields);
    a.Progression().DesignEvent("skin_unlock", fields);
    a.EventLog().LogEvent("skin_unlock", fields);
}

// ---------------------------------------------------------------- the ad flows

vt::AnalyticsFields SDK::AdFields(AdKind kind, const char* placement, const char* result) const {
    // The connection is sent as the text "True" or "False", not as a boolean. It reflects the last
    // stored check, and _hasConnection starts as false.
    return {{"ad_type", Text(kind == AdKind::Interstitial ? "interstitial" : "rewarded")},
            {"placement", Text(placement)},
            {"result", Text(result)},
            {"connection", Text(_hasConnection ? "True" : "False")}};
}

// Reports whether a requested ad could be shown. The shown flag picks both the result text and the
// progression action, which keeps them in step: true gives "success" with Show, false gives
// "not_available" with FailedShow.
void SDK::ReportAvailability(AdKind kind, const char* placement, bool shown) {
    const vt::AnalyticsFields fields = AdFields(kind, placement, shown ? "success" : "not_available");
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("video_ads_available", fields);
    a.Progression().AdEvent(
        shown ? vt::AdEventAction::Show : vt::AdEventAction::FailedShow,
        kind == AdKind::Interstitial ? vt::AdEventType::Interstitial : vt::AdEventType::RewardedVideo,
        NetworkName(), placement);
    a.EventLog().LogEvent("AD", fields);
}

// Goes to the metrics service alone. A load has no placement of its own, so it is filed under the
// remembered interstitial type, which is Finish until another is stored.
void SDK::ReportInterstitialLoadFailed() {
    GetWorld().System<vt::Analytics>().Metrics().ReportEvent(
        "video_ads_watch",
        AdFields(AdKind::Interstitial, PlacementName(_lastInterstitialType), "load_failed"));
}

// Sends the start and the "watched" result together, so an interstitial counts as watched once it
// is displayed, not when it is closed.
void SDK::ReportInterstitialDisplayed() {
    vt::MetricsService& metrics = GetWorld().System<vt::Analytics>().Metrics();
    const char* placement = PlacementName(_lastInterstitialType);
    metrics.ReportEvent("video_ads_started", AdFields(AdKind::Interstitial, placement, "start"));
    metrics.ReportEvent("video_ads_watch", AdFields(AdKind::Interstitial, placement, "watched"));
}

// The caller must pass an action and a result that agree, since nothing here ties them together.
// The placement comes from _lastRewardedType, so it names the latest request.
void SDK::ReportRewarded(vt::AdEventAction action, const char* result) {
    const char* placement = PlacementName(_lastRewardedType);
    const vt::AnalyticsFields fields = AdFields(AdKind::Rewarded, placement, result);
    vt::Analytics& a = GetWorld().System<vt::Analytics>();
    a.Metrics().ReportEvent("video_ads_watch", fields);
    a.Progression().AdEvent(action, vt::AdEventType::RewardedVideo, NetworkName(), placement);
    a.EventLog().LogEvent("AD", fields);
}

}  // namespace game
