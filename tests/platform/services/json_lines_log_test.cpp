#include "platform/services/json_lines_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/services/analytics_test_support.h"
#include "support/test_world.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using testing::ReadLines;

int64_t Seq(const std::string& line) {
    return nlohmann::json::parse(line).at("seq").get<int64_t>();
}

// Past the limit the file moves to .1 (and .1 to .2, ...): each file stays within the limit, three old
// ones are kept, and together with the fresh file they hold an unbroken run of the newest lines.
TEST(JsonLinesLog, RotatesAtTheLimitAndKeepsThreeOldFiles) {
    ::test::TempDir folder;
    const fs::path file = folder / "metrics.jsonl";
    constexpr std::uintmax_t kLimit = 300;
    constexpr int kLines = 40;
    {
        JsonLinesLog log(file, "metrics", {.maxBytes = kLimit, .nowUnixMs = [] { return int64_t{0}; }});
        for (int i = 0; i < kLines; ++i) {
            log.Add("event", "tick", {{"fields", {{"i", i}}}});
            if (i % 3 == 0) log.Flush();
        }
    }
    EXPECT_FALSE(fs::exists(folder / "metrics.jsonl.4"));
    std::vector<std::string> kept;
    for (const char* name : {"metrics.jsonl.3", "metrics.jsonl.2", "metrics.jsonl.1", "metrics.jsonl"}) {
        ASSERT_TRUE(fs::exists(folder / name)) << name;
        EXPECT_LE(fs::file_size(folder / name), kLimit) << name;
        EXPECT_GT(fs::file_size(folder / name), kLimit / 2) << name << " was rotated early";
        for (const std::string& line : ReadLines(folder / name)) kept.push_back(line);
    }
    ASSERT_FALSE(kept.empty());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Seq(kept[i]), kLines - int64_t(kept.size() - 1 - i));
}

// Buffered lines reach the file at the latest on a flush, when the buffer is full, and when the log
// goes (a clean exit).
struct FlushCase {
    const char* name;
    int lines;
    std::function<void(std::unique_ptr<JsonLinesLog>&)> then;
    friend void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.name; }
};

class JsonLinesLogFlushTest : public ::testing::TestWithParam<FlushCase> {};

TEST_P(JsonLinesLogFlushTest, WritesEveryBufferedLine) {
    ::test::TempDir folder;
    auto log = std::make_unique<JsonLinesLog>(folder / "event_log.jsonl", "event_log");
    for (int i = 0; i < GetParam().lines; ++i) log->Add("event", "e" + std::to_string(i));
    GetParam().then(log);
    const std::vector<std::string> lines = ReadLines(folder / "event_log.jsonl");
    ASSERT_EQ(lines.size(), size_t(GetParam().lines));
    for (int i = 0; i < GetParam().lines; ++i) EXPECT_EQ(Seq(lines[i]), i + 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, JsonLinesLogFlushTest,
                         ::testing::Values(FlushCase{"Flush", 5, [](auto& log) { log->Flush(); }},
                                           FlushCase{"FullBuffer", int(JsonLinesLog::kFlushLines),
                                                     [](auto&) {}},
                                           FlushCase{"Destroyed", 5, [](auto& log) { log.reset(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vt
