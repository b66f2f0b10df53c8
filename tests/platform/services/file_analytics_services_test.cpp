/*
 * Checks the file-backed analytics services from the report call to the exact line on disk. A
 * table of cases makes one report each on fresh services in a temporary folder, updates them,
 * destroys them and compares the line read back. The other two tests run the services inside a
 * game world and against a path that cannot be a folder. A fixed clock makes whole lines
 * comparable in the table, while the world test looks only for the event's name.
 */
#include "platform/services/file_analytics_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "platform/services/analytics.h"
#include "platform/services/analytics_test_support.h"
#include "support/test_world.h"

namespace vt {
namespace {

using testing::ReadLines;

// The same number is spelled out in the prefix that WritesOneLineAsGiven expects, so change both
// together. Its last three digits, 123, show that milliseconds are kept and not rounded to
// seconds.
constexpr int64_t kNow = 1'700'000'000'123;

struct Services {
    explicit Services(const std::filesystem::path& folder)
        : metrics(folder, Options()), progression(folder, Options()), eventLog(folder, Options()) {}
    // Only the clock is set here; the other options keep their defaults.
    static JsonLinesLogOptions Options() {
        return {.nowUnixMs = [] { return kNow; }};
    }
    void Update() {
        metrics.Update();
        progression.Update();
        eventLog.Update();
    }
    FileMetricsService metrics;
    FileProgressionService progression;
    FileEventLogService eventLog;
};

struct LineCase {
    const char* name;
    const char* file;
    // Must make exactly one report, to the service that writes `file`, because the test requires
    // one line there.
    std::function<void(Services&)> report;
    std::string line;  // what follows `{"seq":1,"time":<now>,` on the one line written
    // GoogleTest finds this by argument-dependent lookup and shows the case's name on a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class FileAnalyticsLineTest : public ::testing::TestWithParam<LineCase> {};

// Keys stay in the order the game gave them (never sorted), and text, integer and boolean values keep
// their JSON types.
TEST_P(FileAnalyticsLineTest, WritesOneLineAsGiven) {
    ::test::TempDir folder;
    {
        // The inner scope destroys the services before the file is read, so nothing can still sit
        // in a buffer.
        Services services(folder.Path());
        GetParam().report(services);
        services.Update();
    }
    const std::vector<std::string> lines = ReadLines(folder / GetParam().file);
    // An assertion that ends the test, because lines[0] would be out of range for an empty file.
    ASSERT_EQ(lines.size(), 1u);
    // Compared as text, not as parsed JSON, so that key order and number format count too. The
    // sequence number is 1 because each case starts in a new folder.
    EXPECT_EQ(lines[0], "{\"seq\":1,\"time\":1700000000123," + GetParam().line);
}

// Some expected lines are less obvious. The byte 0xff is not valid UTF-8 and comes out as the
// replacement character, bytes ef bf bd. The design value 7 is written as 7.0, a floating-point
// number, and infinity becomes null because JSON has no way to write it.
const LineCase kLineCases[] = {
    {"MetricsFields", "metrics.jsonl",
     [](Services& s) {
         // These keys are not in alphabetical order: sorted, game_mode would come first, so a
         // writer that sorts them fails here.
         s.metrics.ReportEvent("level_start", {{"level_number", int64_t{6}},
                                               {"level_name", std::string("Level1Room1")},
                                               {"level_random", false},
                                               {"game_mode", std::string("classic")}});
     },
     R"("kind":"event","name":"level_start","fields":{"level_number":6,"level_name":"Level1Room1","level_random":false,"game_mode":"classic"}})"},
    {"MetricsFreeText", "metrics.jsonl",
     [](Services& s) { s.metrics.ReportEvent("tutorial", std::string("tutorial_1_move_player")); },
     R"("kind":"text","name":"tutorial","text":"tutorial_1_move_player"})"},
    {"MetricsTextNotUtf8", "metrics.jsonl",
     [](Services& s) { s.metrics.ReportEvent("tutorial", std::string("step\xff")); },
     "\"kind\":\"text\",\"name\":\"tutorial\",\"text\":\"step\xef\xbf\xbd\"}"},
    {"Progression", "progression.jsonl",
     [](Services& s) { s.progression.ProgressionEvent(ProgressionStatus::Fail, "020"); },
     R"("kind":"progression","name":"020","status":"fail"})"},
    {"Design", "progression.jsonl", [](Services& s) { s.progression.DesignEvent("tutorial_2_melee"); },
     R"("kind":"design","name":"tutorial_2_melee"})"},
    {"DesignValue", "progression.jsonl", [](Services& s) { s.progression.DesignEvent("level_up", 7); },
     R"("kind":"design","name":"level_up","value":7.0})"},
    {"DesignValueNotFinite", "progression.jsonl",
     [](Services& s) { s.progression.DesignEvent("level_up", std::numeric_limits<double>::infinity()); },
     R"("kind":"design","name":"level_up","value":null})"},
    {"DesignFields", "progression.jsonl",
     [](Services& s) {
         // The level is an int64_t and stays 3, unlike the plain design value above, which becomes
         // 7.0.
         s.progression.DesignEvent(
             "weapon_upgrade",
             {{"category", std::string("Shotgun")}, {"weapon", std::string("M870")}, {"level", int64_t{3}}});
     },
     R"("kind":"design","name":"weapon_upgrade","fields":{"category":"Shotgun","weapon":"M870","level":3}})"},
    {"Ad", "progression.jsonl",
     [](Services& s) {
         // The action becomes the line's name, and both enumerators appear in snake case:
         // FailedShow is written as failed_show.
         s.progression.AdEvent(AdEventAction::FailedShow, AdEventType::RewardedVideo, "LocalMediation",
                               "Revive");
     },
     R"("kind":"ad","name":"failed_show","type":"rewarded_video","network":"LocalMediation","placement":"Revive"})"},
    {"EventLogParameters", "event_log.jsonl",
     [](Services& s) {
         // "True" is text here, so it keeps its quotes and capital letter; compare level_random in
         // the first case, a real boolean.
         s.eventLog.LogEvent("AD", {{"ad_type", std::string("interstitial")},
                                    {"placement", std::string("BetweenLevels")},
                                    {"result", std::string("success")},
                                    {"connection", std::string("True")}});
     },
     R"("kind":"event","name":"AD","fields":{"ad_type":"interstitial","placement":"BetweenLevels","result":"success","connection":"True"}})"},
    {"EventLogNoParameters", "event_log.jsonl", [](Services& s) { s.eventLog.LogEvent("tutorial_8_exit"); },
     R"("kind":"event","name":"tutorial_8_exit","fields":{}})"},
};

// The case name becomes the end of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reports, FileAnalyticsLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The world's services write to the data folder, and the event log's check completes in the next frame.
TEST(Analytics, TheWorldsServicesWriteToTheDataFolder) {
    ::test::TestWorld world;
    Analytics& analytics = world->System<Analytics>();
    // Empty until the callback runs, which tells "not called yet" apart from "called with false".
    std::optional<std::pair<bool, std::string>> check;
    analytics.EventLog().CheckDependencies(
        [&](bool ok, const std::string& status) { check.emplace(ok, status); });
    // All three reports share the name level_up, so one search string serves for every file below.
    analytics.Metrics().ReportEvent("level_up", {{"level", int64_t{2}}});
    analytics.Progression().DesignEvent("level_up", 2);
    analytics.EventLog().LogEvent("level_up", {{"level", int64_t{2}}});
    EXPECT_FALSE(check.has_value()) << "the check completed before a frame";

    world.Frames(1);
    ASSERT_TRUE(check.has_value());
    EXPECT_TRUE(check->first);
    EXPECT_EQ(check->second, "");
    const std::filesystem::path folder = world.data / "analytics";
    for (const char* file : {"metrics.jsonl", "progression.jsonl", "event_log.jsonl"}) {
        // The world is still alive here, so the single frame must have brought the lines to disk
        // without a shutdown.
        const std::vector<std::string> lines = ReadLines(folder / file);
        // Exactly one line also shows that the dependency check adds none of its own to
        // event_log.jsonl.
        ASSERT_EQ(lines.size(), 1u) << file;
        EXPECT_NE(lines[0].find("\"name\":\"level_up\""), std::string::npos) << lines[0];
    }
}

// A folder that cannot hold the files: one error line per service, its events dropped and counted, the
// dependency check reports the problem, and nothing stops.
TEST(FileAnalyticsServices, AnUnwritableFolderCostsOneErrorAndTheEvents) {
    ::test::TempDir data;
    // A plain file takes the folder's place, so event_log.jsonl cannot be created beneath it.
    const std::filesystem::path folder = data.Write("analytics", "a file where the folder should be");
    ::test::LogCapture log;
    std::optional<std::pair<bool, std::string>> check;
    {
        FileEventLogService eventLog(folder);
        // Several frames, so that an error repeated on each failed write would show up in the
        // count below.
        for (int frame = 0; frame < 3; ++frame) {
            eventLog.LogEvent("StartLevel", {{"Level", int64_t{frame}}});
            eventLog.Update();
        }
        eventLog.CheckDependencies([&](bool ok, const std::string& status) { check.emplace(ok, status); });
        eventLog.LogEvent("FailLevel");
        eventLog.Update();
        // Three StartLevel events and one FailLevel make 4; the events reported before and after
        // the check request both count.
        EXPECT_EQ(eventLog.File().Dropped(), 4u);
    }
    ASSERT_TRUE(check.has_value());
    EXPECT_FALSE(check->first);
    EXPECT_NE(check->second.find((folder / "event_log.jsonl").string()), std::string::npos) << check->second;
    // Counts by level and not by wording, so a second error with another text would fail the test
    // as well.
    size_t errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(log.Count("4 events of this run could not be written"), 1u);
}

}  // namespace
}  // namespace vt
