// The analytics services' costs on the main thread and off it: one report into a file service
// (building the line, buffering it, its share of the writes once per frame), and the exporter's
// throughput to a collector on the loopback address (events per second through HTTP POSTs).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/services/analytics_exporter.h"
#include "platform/services/file_analytics_services.h"
#include "platform/services/loopback_server.h"
#include "support/test_world.h"

namespace {

constexpr int kReportsPerFrame = 20;  // far more than a busy frame of the game sends

void BM_FileMetricsReport(benchmark::State& state) {
    test::TempDir folder;
    vt::FileMetricsService metrics(folder.Path());
    const vt::AnalyticsFields fields = {{"level_number", int64_t{6}},
                                        {"level_name", std::string("Level1Room1")},
                                        {"level_count", int64_t{12}},
                                        {"level_diff", std::string("normal")},
                                        {"level_loop", int64_t{1}},
                                        {"level_random", false},
                                        {"level_type", std::string("normal")},
                                        {"game_mode", std::string("classic")}};
    int reports = 0;
    for (auto _ : state) {
        metrics.ReportEvent("level_start", fields);
        if (++reports % kReportsPerFrame == 0) metrics.Update();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FileMetricsReport)->Unit(benchmark::kNanosecond);

// Each iteration queues a frame's worth of lines; the clock stops once the collector acknowledged all.
void BM_ExportToLoopbackCollector(benchmark::State& state) {
    std::atomic<size_t> received{0};
    vt::testing::LoopbackServer collector([&](httplib::Server& server, vt::testing::LoopbackServer&) {
        server.Post("/collect", [&](const httplib::Request& req, httplib::Response&) {
            size_t lines = 0;
            for (char c : req.body) lines += c == '\n';
            received += lines;
        });
    });
    vt::AnalyticsExportOptions options;
    options.batchDelay = std::chrono::milliseconds(0);
    vt::AnalyticsExporter exporter(collector.Url("/collect"), options);
    const std::string line =
        R"({"service":"metrics","seq":1,"time":1700000000123,"kind":"event","name":"level_start","fields":{"level_number":6,"level_name":"Level1Room1","level_count":12,"level_diff":"normal","level_loop":1,"level_random":false,"level_type":"normal","game_mode":"classic"}})";
    const std::vector<std::string> frame(static_cast<size_t>(state.range(0)), line);
    uint64_t sent = 0;
    for (auto _ : state) {
        exporter.Add(frame, false);
        sent += frame.size();
        while (exporter.Stats().delivered < sent) std::this_thread::yield();
    }
    state.SetItemsProcessed(static_cast<int64_t>(sent));
    state.counters["received"] = static_cast<double>(received.load());
}

BENCHMARK(BM_ExportToLoopbackCollector)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
