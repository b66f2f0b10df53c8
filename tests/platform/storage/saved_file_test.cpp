/*
 * Checks that stored text is accepted whole or not at all, first in the parser alone and then
 * through three stores that read files. The parameterized test runs the same steps for each store:
 * load a good file, append a NUL and more bytes to the same text, and load again. The second load
 * must yield nothing, log one warning and keep the damaged bytes in a corrupt copy.
 */
#include "platform/storage/saved_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/services/file_notification_service.h"
#include "platform/storage/int_store.h"
#include "platform/storage/save_file_store.h"
#include "platform/storage/storage_test_support.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using testing::CorruptCopiesOf;
using testing::LogCapture;
using testing::ReadAll;
using testing::TempFolder;
using testing::WriteRaw;

TEST(ParseStoredJsonTest, TakesTheWholeTextOrNothing) {
    struct Case {
        // A std::string with an explicit length, since a plain literal would stop at the first
        // NUL. The object takes 11 bytes, so 12 adds just the NUL and 19 adds "garbage" as well.
        std::string text;
        bool valid;
    } cases[] = {
        {R"({"Room": 1})", true},
        {"{\"Room\": 1}\n", true},
        {std::string("{\"Room\": 1}\0", 12), false},
        {std::string("{\"Room\": 1}\0garbage", 19), false},
        {std::string("{\"Room\": \"a\0b\"}", 16), false},
        {R"({"Room": 1} {})", false},
    };
    for (const Case& c : cases) {
        // Dumping the text as a JSON string escapes the NUL, so a failing case can be told apart
        // in the output.
        EXPECT_EQ(!ParseStoredJson(c.text).is_discarded(), c.valid) << nlohmann::json(c.text).dump();
    }
}

// Every kind of store over a file holding a good value and then a NUL and more bytes.
struct TrailingCase {
    const char* name;
    const char* file;
    const char* goodText;
    // Opens a new store on the folder and returns true only if the good value came through. Each
    // call starts from the file, with no state left from an earlier load.
    std::function<bool(const fs::path& folder)> loadsSomething;
};

class TrailingBytesTest : public ::testing::TestWithParam<TrailingCase> {};

TEST_P(TrailingBytesTest, MakeTheFileCorrupt) {
    const TrailingCase& c = GetParam();
    {
        // A control run in its own folder. Without it, a goodText that the store never accepted
        // would make the real check below pass for the wrong reason.
        TempFolder good;
        WriteRaw(good / c.file, c.goodText);
        ASSERT_TRUE(c.loadsSomething(good.Path())) << "the good text alone must load";
    }
    TempFolder folder;
    fs::path file = folder / c.file;
    // The length of 9 counts the NUL and the eight bytes of a second object. A reader that stops
    // at the NUL would see only goodText and wrongly succeed.
    std::string text = c.goodText + std::string("\0{\"x\": 1}", 9);
    WriteRaw(file, text);
    LogCapture log;
    EXPECT_FALSE(c.loadsSomething(folder.Path()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    auto copies = CorruptCopiesOf(file);
    ASSERT_EQ(copies.size(), 1u);
    // Compares every byte, so a copy cut short at the NUL would fail.
    EXPECT_EQ(ReadAll(copies[0]), text);
}

// Each entry hides its store's own way of loading behind loadsSomething. The notification service
// gets a clock fixed at 0, so the entry due at 60 still lies ahead. The last lambda turns each
// name into part of a test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Stores, TrailingBytesTest,
    ::testing::Values(TrailingCase{"IntStore", IntStore::kFileName, R"({"Room": 3})",
                                   [](const fs::path& folder) {
                                       return IntStore(folder / IntStore::kFileName).HasKey("Room");
                                   }},
                      TrailingCase{"SaveFileStore", "PlayerData.json", R"({"Money": 3})",
                                   [](const fs::path& folder) {
                                       return SaveFileStore(folder).Load("PlayerData", [](const auto&) {}) ==
                                              SaveFileStore::LoadResult::Loaded;
                                   }},
                      TrailingCase{"FileNotificationService", FileNotificationService::kFileName,
                                   R"([{"title": "t", "text": "x", "smallIcon": "", "largeIcon": "",
                                        "customData": "", "fireInSeconds": 60, "dueUnixSeconds": 60}])",
                                   [](const fs::path& folder) {
                                       return !FileNotificationService(
                                                   folder / FileNotificationService::kFileName,
                                                   [] { return int64_t{0}; })
                                                   .Scheduled()
                                                   .empty();
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vt
