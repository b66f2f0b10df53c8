#include "platform/services/analytics_exporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/services/analytics.h"
#include "platform/services/file_analytics_services.h"
#include "platform/services/loopback_server.h"
#include "support/test_world.h"

namespace vt {
namespace {

using namespace std::chrono_literals;
using testing::FreePort;
using testing::LoopbackServer;

// Quick retries and time-outs on the loopback address; no batch delay unless a test wants one.
AnalyticsExportOptions QuickOptions() {
    AnalyticsExportOptions options;
    options.batchDelay = 0ms;
    options.firstRetry = 5ms;
    options.maxRetry = 40ms;
    options.timeouts = {500ms, 500ms};
    options.stopWait = 2000ms;
    return options;
}

// A collector that keeps every line it is sent.
class Collector {
public:
    explicit Collector(int port = 0)
        : server_(
              [this](httplib::Server& server, LoopbackServer& loop) {
                  server.Post("/collect", [this, &loop](const httplib::Request& req, httplib::Response&) {
                      loop.Change([&] {
                          std::istringstream body(req.body);
                          for (std::string line; std::getline(body, line);) lines_.push_back(line);
                      });
                  });
              },
              port) {}

    std::string Url() const { return server_.Url("/collect"); }
    // Waits until at least `count` lines arrived, then returns all of them.
    std::vector<std::string> Await(size_t count) {
        EXPECT_TRUE(server_.WaitUntil([&] { return lines_.size() >= count; }))
            << "the collector has " << lines_.size() << " of " << count << " lines";
        std::vector<std::string> copy;
        server_.WaitUntil([&] {
            copy = lines_;
            return true;
        });
        return copy;
    }

private:
    std::vector<std::string> lines_;
    LoopbackServer server_;  // last: it stops before the lines go
};

std::vector<std::string> Lines(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i < to; ++i) lines.push_back("{\"n\":" + std::to_string(i) + "}");
    return lines;
}

// Polls the exporter's counters until `condition` holds (or 10 s pass).
bool AwaitStats(const AnalyticsExporter& exporter,
                const std::function<bool(const AnalyticsExportStats&)>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition(exporter.Stats())) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Every event of the three services reaches the collector once, in the order of its service, tagged
// with the service; the last ones leave on shutdown even with a long batch delay.
TEST(AnalyticsExporter, DeliversEveryEventOnceInOrder) {
    Collector collector;
    ::test::TempDir folder;
    AnalyticsExportOptions options = QuickOptions();
    options.batchDelay = 60s;  // only a full batch, a send-now or the shutdown sends
    options.batchLines = 64;
    constexpr int kFrames = 50;
    {
        JsonLinesLogOptions logs{.exporter = std::make_shared<AnalyticsExporter>(collector.Url(), options)};
        FileMetricsService metrics(folder.Path(), logs);
        FileProgressionService progression(folder.Path(), logs);
        FileEventLogService eventLog(folder.Path(), logs);
        for (int frame = 0; frame < kFrames; ++frame) {
            metrics.ReportEvent("level_start", {{"level_number", int64_t{frame}}});
            progression.ProgressionEvent(ProgressionStatus::Start, "006");
            eventLog.LogEvent("StartLevel", {{"Level", int64_t{frame}}});
            if (frame % 10 == 0) metrics.SendBufferedEvents();
            metrics.Update();
            progression.Update();
            eventLog.Update();
        }
    }
    const std::vector<std::string> lines = collector.Await(3 * kFrames);
    EXPECT_EQ(lines.size(), 3u * kFrames);
    std::map<std::string, int64_t> lastSeq;
    for (const std::string& line : lines) {
        const nlohmann::json json = nlohmann::json::parse(line);
        const std::string service = json.at("service");
        EXPECT_EQ(json.at("seq").get<int64_t>(), lastSeq[service] + 1) << line;
        lastSeq[service] = json.at("seq");
    }
    EXPECT_EQ(lastSeq, (std::map<std::string, int64_t>{
                           {"event_log", kFrames}, {"metrics", kFrames}, {"progression", kFrames}}));
}

// The collector is away (nothing listens), then comes back: what waited arrives, in order, once.
TEST(AnalyticsExporter, KeepsEventsWhileTheCollectorIsAway) {
    const int port = FreePort();
    ::test::LogCapture log;
    AnalyticsExporter exporter("http://127.0.0.1:" + std::to_string(port) + "/collect", QuickOptions());
    exporter.Add(Lines(0, 30), false);
    ASSERT_TRUE(AwaitStats(exporter, [](const auto& s) { return s.failedPosts >= 3; }));
    exporter.Add(Lines(30, 40), false);
    EXPECT_EQ(log.Count("does not take events"), 1u);

    Collector collector(port);
    EXPECT_EQ(collector.Await(40), Lines(0, 40));
    ASSERT_TRUE(AwaitStats(exporter, [](const auto& s) { return s.delivered == 40; }));
    EXPECT_EQ(exporter.Stats().dropped, 0u);
}

// Past the bound the newest are dropped and counted; the drop is logged once as it starts and once as
// it ends, however many events it costs.
TEST(AnalyticsExporter, DropsTheNewestBeyondTheBound) {
    const int port = FreePort();
    ::test::LogCapture log;
    AnalyticsExportOptions options = QuickOptions();
    options.queueLimit = 5;
    AnalyticsExporter exporter("http://127.0.0.1:" + std::to_string(port) + "/collect", options);
    for (int i = 0; i < 20; ++i) exporter.Add(Lines(i, i + 1), false);
    EXPECT_EQ(exporter.Stats().dropped, 15u);
    EXPECT_EQ(log.Count("newer ones are not exported"), 1u);

    Collector collector(port);
    EXPECT_EQ(collector.Await(5), Lines(0, 5));
    ASSERT_TRUE(AwaitStats(exporter, [](const auto& s) { return s.queued == 0; }));
    exporter.Add(Lines(20, 21), false);
    EXPECT_EQ(collector.Await(6),
              (std::vector<std::string>{Lines(0, 5)[0], Lines(1, 2)[0], Lines(2, 3)[0], Lines(3, 4)[0],
                                        Lines(4, 5)[0], Lines(20, 21)[0]}));
    EXPECT_EQ(log.Count("15 events were not exported"), 1u);
    EXPECT_EQ(log.Count("newer ones are not exported"), 1u);
}

// Shutdown with a collector that refuses or holds the last POST: it ends without leaving the thread
// behind, and says once how many events never reached the collector.
class AnalyticsExporterShutdownTest : public ::testing::TestWithParam<bool> {};

TEST_P(AnalyticsExporterShutdownTest, CountsWhatNeverArrived) {
    const bool hangs = GetParam();
    bool held = false;
    std::optional<LoopbackServer> server;
    if (hangs) {
        server.emplace([&](httplib::Server& s, LoopbackServer& loop) {
            s.Post("/collect", [&](const httplib::Request&, httplib::Response&) {
                loop.Change([&] { held = true; });
                loop.HoldUntilClosed();
            });
        });
    }
    const std::string url =
        hangs ? server->Url("/collect") : "http://127.0.0.1:" + std::to_string(FreePort()) + "/";
    AnalyticsExportOptions options = QuickOptions();
    options.queueLimit = 5;
    options.timeouts.read = 600s;
    options.stopWait = 200ms;
    ::test::LogCapture log;
    {
        AnalyticsExporter exporter(url, options);
        exporter.Add(Lines(0, 7), false);
        if (hangs) {
            ASSERT_TRUE(server->WaitUntil([&] { return held; }));
        }
    }
    EXPECT_EQ(log.Count("left to end on its own"), 0u);
    EXPECT_EQ(log.Count("7 events of this run did not reach the collector"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Collector, AnalyticsExporterShutdownTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Hangs" : "Refuses"; });

// With a collector address in the operator's settings, the world's services export what they write.
TEST(AnalyticsExporter, TheWorldsServicesExportWhenTheSettingHasAnAddress) {
    Collector collector;
    ::test::TestWorld world;
    world.data.Write("services.json", "{\"collectorUrl\": \"" + collector.Url() + "\"}");
    world->System<Analytics>().Metrics().ReportEvent("tutorial", std::string("tutorial_1_move_player"));
    world->System<Analytics>().Metrics().SendBufferedEvents();
    const std::vector<std::string> lines = collector.Await(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"service\":\"metrics\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"text\":\"tutorial_1_move_player\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace vt
