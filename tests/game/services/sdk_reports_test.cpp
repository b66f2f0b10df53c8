// The catalogue of game reports, as a table: for each report, the exact calls sent to the three
// services, in order, from a room scene whose game state the case sets.

#include <gtest/gtest.h>

#include <functional>

#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "services_fixture.h"
#include "support/test_world.h"

namespace game {
namespace {

using vt::AnalyticsCall;
using vt::AnalyticsFields;
using vt::AnalyticsValue;

// Runs one report method of the facade per table row and compares everything the services recorded
// with the row's list. A ReportCase holds the game state, a function that calls the facade and the
// expected calls; the small builders here make the field lists. The test loads a two-object scene,
// sets the state, empties the recording, calls the function and compares. Some rows run before the
// event log's dependency check has completed: level start, tutorial step and weapon purchase then
// lose their event log call, while death, completion, level up, armour, starter pack and skin
// reports still send theirs.
AnalyticsValue T(const char* text) {
    return AnalyticsValue(std::string(text));
}

// Widens plain literals to int64_t, the integer type the expected values are written in, so a row
// can say I(20).
AnalyticsValue I(int64_t value) {
    return AnalyticsValue(value);
}

// The level map of a room of the test scene, played `count` times before.
AnalyticsFields LevelMap(int64_t n, int64_t count, int64_t loop, const char* type) {
    // The name is fixed because it is that of the loaded scene: a row that sets level 1 or 7 still
    // expects Level3Room5. The fields form an ordered list, so their order here is part of what is
    // compared.
    return {{"level_number", I(n)},    {"level_name", T("Level3Room5")},
            {"level_count", I(count)}, {"level_diff", T("normal")},
            {"level_loop", I(loop)},   {"level_random", AnalyticsValue(false)},
            {"level_type", T(type)},   {"game_mode", T("classic")}};
}

// Takes the fields by value, so the caller's list is left alone, and appends the result last,
// which is where the finish reports are expected to have it.
AnalyticsFields WithResult(AnalyticsFields fields, const char* result) {
    fields.emplace_back("result", T(result));
    return fields;
}

// One row of the table: the state to set, the report to trigger and the complete recording
// expected from it.
struct ReportCase {
    const char* name;
    // Written into the game state before the report. With maxLevelCount at 5, level 3 is expected
    // in loop 1 and level 7 in loop 2.
    int32_t level, room, maxLevelCount;
    // When true, the dependency check is completed with success before the report is sent.
    bool eventLogReady;
    // Wrapping the call in a function lets one table cover report methods with different names and
    // arguments.
    std::function<void(SDK&)> report;
    std::vector<AnalyticsCall> sent;
};

// gtest finds this overload by argument-dependent lookup and prints the row's name in place of the
// object's raw bytes.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

// A scene holding only the game state and the facade, named like a room.
std::filesystem::path SceneFolder(const test::TempDir& dir) {
    // The file name becomes the scene name that LoadScene is given and that the level reports
    // carry as level_name.
    dir.Write("scenes/Level3Room5.json",
              R"({"objects": [{"name": "GlobalGameManager", "components": [{"type": "GlobalGameManager"}]},
                  {"name": "SDK", "components": [{"type": "SDK", "_interstitialDelay": 30}]}]})");
    return dir.Path();
}

class ReportCatalogueTest : public ::testing::TestWithParam<ReportCase> {
protected:
    // Has to stay declared before w, whose initialiser writes the scene into this folder. It is
    // also destroyed after w, so the folder outlasts the world that was given its path.
    test::TempDir content;
    test::TestWorld w{SceneFolder(content)};
    test::RecordedServices services{w};
};

TEST_P(ReportCatalogueTest, SendsExactlyTheseCallsInThisOrder) {
    const ReportCase& c = GetParam();
    w->AddSystem(std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
    w->LoadScene("Level3Room5");
    ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
    // The scene gets one frame to start before its two components are looked up.
    w.Frames(1);
    GlobalGameManager* ggm = GlobalGameManager::Instance(*w);
    SDK* sdk = SDK::Instance(*w);
    ASSERT_NE(ggm, nullptr);
    ASSERT_NE(sdk, nullptr);
    // Set after the first frame, so the row's numbers are the ones in place when the report is
    // made.
    ggm->Level = c.level;
    ggm->Room = c.room;
    ggm->MaxLevelCount = c.maxLevelCount;
    // The same for all rows: 7 is the level_count expected in the level reports, and 4 is the
    // player level expected in the LevelUp row.
    ggm->playerData.PlayedLevelCount = 7;
    ggm->playerData.PlayerLevel = 4;
    if (c.eventLogReady) services.analytics.CompleteDependencyCheck(true);
    // Drops the calls made during start-up and by the dependency check; otherwise they would stand
    // in front of the report's own calls and the comparison below would fail.
    services.analytics.Clear();
    c.report(*sdk);
    // Compares the whole recording, so an extra, missing or reordered call fails the row as much
    // as a wrong field does.
    EXPECT_EQ(services.analytics.Calls(), c.sent);
}

// Shared by the purchase rows, since a bought weapon is expected with the same fields at each
// service it reaches.
const AnalyticsFields kShotgun{{"category", T("Shotgun")}, {"weapon", T("Shotgun 2")}};
const AnalyticsFields kSkin{{"skin_type", T("Weapon")},
                            {"skin_name", T("Skin_3")},
                            {"skin_rarity", T("Normal")},
                            {"unlock_type", T("specific_currency")}};

// The level number is room + 5 * level: level 3 room 5 gives 20, level 7 room 2 gives 37, level 1
// room 1 gives 6. Progression gets it padded to three digits, as 020. The order of services
// differs by report: a level start reaches the event log before progression, a finish after it.
// Field names differ too: metrics calls a weapon's level upgradeLevel where the other two say
// level, and progression says value for the player and armour levels.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportCatalogueTest,
    ::testing::Values(
        ReportCase{"StartOfTheBossRoomOfLevel3",
                   3,
                   5,
                   5,
                   true,
                   [](SDK& s) { s.StartLevelEvent(); },
                   {{"metrics", "event", "level_start", LevelMap(20, 7, 1, "boss")},
                    {"metrics", "send", "", {}},
                    {"event_log", "log", "StartLevel", {{"Level", I(20)}}},
                    {"progression", "start", "020", {}}}},
        ReportCase{"StartOfLevel7IsInTheSecondLoopAndWaitsForTheEventLog",
                   7,
                   2,
                   5,
                   false,
                   [](SDK& s) { s.StartLevelEvent(); },
                   {{"metrics", "event", "level_start", LevelMap(37, 7, 2, "normal")},
                    {"metrics", "send", "", {}},
                    {"progression", "start", "037", {}}}},
        ReportCase{"DeathGoesToTheEventLogEvenBeforeItIsReady",
                   3,
                   5,
                   5,
                   false,
                   [](SDK& s) { s.DeathLevelEvent(); },
                   {{"metrics", "event", "level_finish", WithResult(LevelMap(20, 7, 1, "boss"), "lose")},
                    {"metrics", "send", "", {}},
                    {"progression", "fail", "020", {}},
                    {"event_log", "log", "FailLevel", {{"Level", I(20)}}}}},
        ReportCase{"CompletionOfTheFirstRoomOfLevel1",
                   1,
                   1,
                   5,
                   false,
                   [](SDK& s) { s.CompleteLevelEvent(); },
                   {{"metrics", "event", "level_finish", WithResult(LevelMap(6, 7, 1, "normal"), "win")},
                    {"metrics", "send", "", {}},
                    {"progression", "complete", "006", {}},
                    {"event_log", "log", "CompleteLevel", {{"Level", I(6)}}}}},
        ReportCase{"TutorialStep",
                   0,
                   3,
                   5,
                   true,
                   [](SDK& s) { s.TutorialStepEvent("tutorial_8_exit"); },
                   {{"metrics", "text", "tutorial", {{"text", T("tutorial_8_exit")}}},
                    {"metrics", "send", "", {}},
                    {"progression", "design", "tutorial_8_exit", {}},
                    {"event_log", "log", "tutorial_8_exit", {}}}},
        ReportCase{"TutorialStepBeforeTheEventLogIsReady",
                   0,
                   3,
                   5,
                   false,
                   [](SDK& s) { s.TutorialStepEvent("tutorial_8_exit"); },
                   {{"metrics", "text", "tutorial", {{"text", T("tutorial_8_exit")}}},
                    {"metrics", "send", "", {}},
                    {"progression", "design", "tutorial_8_exit", {}}}},
        ReportCase{"LevelUp",
                   1,
                   1,
                   5,
                   false,
                   [](SDK& s) { s.LevelUpEvent(); },
                   {{"metrics", "event", "level_up", {{"level", I(4)}}},
                    {"progression", "design", "level_up", {{"value", I(4)}}},
                    {"event_log", "log", "level_up", {{"level", I(4)}}}}},
        ReportCase{"ArmorUpgrade",
                   1,
                   1,
                   5,
                   false,
                   [](SDK& s) { s.ArmorUpgradeEvent(12); },
                   {{"metrics", "event", "armor_upgrade", {{"level", I(12)}}},
                    {"progression", "design", "armor_upgrade", {{"value", I(12)}}},
                    {"event_log", "log", "armor_upgrade", {{"level", I(12)}}}}},
        ReportCase{"AShotgunBoughtGoesToAllThree",
                   1,
                   1,
                   5,
                   true,
                   [](SDK& s) { s.BuyWeaponEvent("Shotgun", "Shotgun 2"); },
                   {{"metrics", "event", "weapon_buy", kShotgun},
                    {"progression", "design", "weapon_buy", kShotgun},
                    {"event_log", "log", "weapon_buy", kShotgun}}},
        ReportCase{"AShotgunBoughtBeforeTheEventLogIsReady",
                   1,
                   1,
                   5,
                   false,
                   [](SDK& s) { s.BuyWeaponEvent("Shotgun", "Shotgun 2"); },
                   {{"metrics", "event", "weapon_buy", kShotgun},
                    {"progression", "design", "weapon_buy", kShotgun}}},
        ReportCase{"WeaponUpgrade",
                   1,
                   1,
                   5,
                   true,
                   [](SDK& s) { s.UpgradeWeaponEvent("Auto", "Auto 4", 3); },
                   {{"metrics",
                     "event",
                     "weapon_upgrade",
                     {{"category", T("Auto")}, {"weapon", T("Auto 4")}, {"upgradeLevel", I(3)}}},
                    {"progression",
                     "design",
                     "weapon_upgrade",
                     {{"category", T("Auto")}, {"weapon", T("Auto 4")}, {"level", I(3)}}},
                    {"event_log",
                     "log",
                     "weapon_upgrade",
                     {{"category", T("Auto")}, {"weapon", T("Auto 4")}, {"level", I(3)}}}}},
        ReportCase{"StarterPack",
                   1,
                   1,
                   5,
                   false,
                   [](SDK& s) { s.GetStarterPackEvent("cancelled"); },
                   {{"metrics", "event", "starter_pack", {{"result", T("cancelled")}}},
                    {"progression", "design", "starter_pack", {{"result", T("cancelled")}}},
                    {"event_log", "log", "starter_pack", {{"result", T("cancelled")}}}}},
        ReportCase{"SkinBought",
                   1,
                   1,
                   5,
                   false,
                   [](SDK& s) { s.BuySkinEvent("Weapon", "Skin_3", "Normal", "specific_currency"); },
                   {{"metrics", "event", "skin_unlock", kSkin},
                    {"progression", "design", "skin_unlock", kSkin},
                    {"event_log", "log", "skin_unlock", kSkin}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
