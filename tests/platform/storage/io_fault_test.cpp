// Saved data on a failing device: reads and folder syncs fail through the preloaded I/O fault shim.

#include <gtest/gtest.h>

#include <functional>

#include "platform/services/file_notification_service.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/int_store.h"
#include "platform/storage/save_file_store.h"
#include "platform/storage/storage_test_support.h"
#include "support/io_faults.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using testing::CorruptCopiesOf;
using testing::LogCapture;
using testing::LogLine;
using testing::ReadAll;
using testing::Snapshot;
using testing::TempFolder;
using testing::WriteRaw;

class IoFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the preloaded shim the faults would have no effect and the expected failures
        // would not come, so the test is skipped. Skipping in SetUp() keeps the body from running.
        if (!::test::IoFaults::ShimLoaded()) GTEST_SKIP() << ::test::IoFaults::kSkipReason;
    }

    ::test::IoFaults faults_;
    TempFolder folder_;
};

TEST_F(IoFaultTest, AFailedFolderSyncStillReportsTheNewContentAsSaved) {
    fs::path file = folder_ / "PlayerData.json";
    SaveFileStore store(folder_.Path());
    // Saved before the fault is switched on, so that the second save has an existing file to
    // replace.
    ASSERT_EQ(store.Save("PlayerData", {{"Money", 1}}), WriteResult::Written);
    faults_.FailFolderSyncs();
    LogCapture log;
    // WrittenUnsynced is not a failed save: the file already holds Money 2, and only its surviving
    // a sudden power loss is in doubt.
    EXPECT_EQ(store.Save("PlayerData", {{"Money", 2}}), WriteResult::WrittenUnsynced);
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), (nlohmann::json{{"Money", 2}}));
    EXPECT_EQ(Snapshot(folder_.Path()).size(), 1u);  // no temporary left behind
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
}

TEST_F(IoFaultTest, OneFailedReadIsTriedAgain) {
    WriteRaw(folder_ / "PlayerData.json", R"({"Money": 7})");
    // The count of 1 makes a single read fail, so the retry succeeds. The load then counts as
    // normal and logs nothing.
    faults_.FailReads("PlayerData.json", 1);
    int money = 0;
    LogCapture log;
    EXPECT_EQ(SaveFileStore(folder_.Path())
                  .Load("PlayerData", [&](const nlohmann::json& j) { money = j.at("Money"); }),
              SaveFileStore::LoadResult::Loaded);
    EXPECT_EQ(money, 7);
    EXPECT_TRUE(log.Lines().empty());
}

// Each store over a file that cannot be read: it opens, then saves twice, giving the results it has
// (the notification service reports none: the file alone tells).
struct UnreadableCase {
    const char* name;
    // Names the file within the folder, and also tells the shim which reads to fail.
    const char* file;
    std::function<std::vector<WriteResult>(const fs::path& folder)> openAndSaveTwice;
};

// The parameter comes through WithParamInterface because IoFaultTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class IoFaultUnreadableTest : public IoFaultTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(IoFaultUnreadableTest, TheFileStaysAsItWasAndIsNeverSavedOver) {
    const UnreadableCase& c = GetParam();
    // Valid JSON, so the read fault alone stands in the way. The notification service expects a
    // list and would set this object aside if it could read it, which is why the check for corrupt
    // copies matters there.
    const std::string progress = R"({"Money": 4321})";
    fs::path file = folder_ / c.file;
    WriteRaw(file, progress);
    // No count here, unlike in the retry test: the fault has to last through the opening and both
    // saves.
    faults_.FailReads(c.file);
    LogCapture log;
    std::vector<WriteResult> results = c.openAndSaveTwice(folder_.Path());
    // Must come before the checks, because ReadAll() reads the same file.
    faults_.Clear();

    // Makes no pass for the notification service, whose list of results is empty.
    for (WriteResult result : results) EXPECT_EQ(result, WriteResult::NotWritten);
    EXPECT_EQ(ReadAll(file), progress);
    EXPECT_TRUE(CorruptCopiesOf(file).empty());
    // Once that it could not be read, once that saving is refused: not at every save.
    ASSERT_EQ(log.Lines().size(), 2u);
    // The order follows the events: a warning when the read fails on opening, then an error when
    // the first save is refused.
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
    for (const LogLine& line : log.Lines())
        EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, IoFaultUnreadableTest,
    ::testing::Values(
        UnreadableCase{"SaveFileStore", "PlayerData.json",
                       [](const fs::path& folder) {
                           SaveFileStore store(folder);
                           bool read = false;
                           EXPECT_EQ(store.Load("PlayerData", [&](const nlohmann::json&) { read = true; }),
                                     SaveFileStore::LoadResult::Unreadable);
                           // The callback must not run without data, or the caller would take in
                           // values that were not read.
                           EXPECT_FALSE(read);
                           std::vector<WriteResult> results;
                           // Either save would replace the stored 4321 if it were let through.
                           for (int money : {0, 1})
                               results.push_back(store.Save("PlayerData", {{"Money", money}}));
                           return results;
                       }},
        UnreadableCase{
            "IntStore", IntStore::kFileName,
            [](const fs::path& folder) {
                IntStore store(folder / IntStore::kFileName);
                // The file does hold "Money", but an unreadable file leaves the store empty.
                EXPECT_FALSE(store.HasKey("Money"));
                // A braced list is evaluated from left to right, so SetInt() runs before
                // DeleteKey().
                std::vector<WriteResult> results{store.SetInt("Room", 1), store.DeleteKey("Money")};
                EXPECT_EQ(store.GetInt("Room"), 1);  // this run still sees its own changes
                return results;
            }},
        UnreadableCase{"FileNotificationService", FileNotificationService::kFileName,
                       [](const fs::path& folder) {
                           FileNotificationService service(folder / FileNotificationService::kFileName,
                                                           [] { return int64_t{0}; });
                           // Initialize() and Schedule() both change the stored schedule, so they
                           // are the two saves of this case.
                           service.Initialize();
                           service.Schedule({.title = "t", .text = "x", .fireInSeconds = 60});
                           // The entry is still held in memory although it could not be written.
                           EXPECT_EQ(service.Scheduled().size(), 1u);
                           return std::vector<WriteResult>();
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vt
