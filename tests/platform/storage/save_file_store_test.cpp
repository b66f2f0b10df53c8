/*
 * Exercises a keyed JSON store against real files in a temporary folder, checking the result code,
 * the captured log lines and the bytes left on disk. Good records make a round trip through Save
 * and Load. Damaged ones are written raw beneath the store, so that Load meets bytes Save would
 * not produce. The refusal tests take a Snapshot first and compare it afterwards, which shows that
 * a rejected call neither added nor altered a file.
 */
#include "platform/storage/save_file_store.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/storage/atomic_file.h"
#include "platform/storage/storage_test_support.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using testing::CorruptCopiesOf;
using testing::LogCapture;
using testing::ReadAll;
using testing::Snapshot;
using testing::TempFolder;
using testing::WriteRaw;
using LoadResult = SaveFileStore::LoadResult;

// Reads like a record reader: strict about types.
void ReadMoney(const nlohmann::json& json, int& money) {
    // Throws when the member is absent (at) or is not a number (get_to), and in both cases before
    // money is assigned. The corrupt-record test relies on this: its -1 survives a failed read.
    json.at("Money").get_to(money);
}

TEST(SaveFileStoreTest, SavedRecordsLoadBackInOrder) {
    TempFolder folder;
    SaveFileStore store(folder.Path());
    nlohmann::ordered_json record = {{"Money", 120}, {"Alpha", {1.5, 2}}, {"Flag", true}};
    EXPECT_FALSE(store.HasKey("PlayerData"));
    ASSERT_EQ(store.Save("PlayerData", record), WriteResult::Written);
    EXPECT_TRUE(store.HasKey("PlayerData"));
    // Both sides are ordered_json, whose objects compare member by member in sequence, so this
    // fails if Save sorts the keys.
    EXPECT_EQ(nlohmann::ordered_json::parse(ReadAll(folder / "PlayerData.json")), record);

    nlohmann::json loaded;
    EXPECT_EQ(store.Load("PlayerData", [&](const nlohmann::json& json) { loaded = json; }),
              LoadResult::Loaded);
    // The reader receives plain json, which sorts its keys, so the record is converted first; the
    // order was already checked on the file text.
    EXPECT_EQ(loaded, nlohmann::json(record));
}

TEST(SaveFileStoreTest, AMissingRecordIsNotRead) {
    TempFolder folder;
    SaveFileStore store(folder.Path());
    bool called = false;
    EXPECT_EQ(store.Load("ArmorData", [&](const nlohmann::json&) { called = true; }), LoadResult::Missing);
    EXPECT_FALSE(called);
}

TEST(SaveFileStoreTest, AnUnusableRecordIsKeptAsideOnceAndReportedCorrupt) {
    // The first four texts fail before a reader could use them, the next two parse but make
    // ReadMoney throw. The last is well-formed JSON with a valid Money, so only its length, a
    // little over kMaxStoredFileBytes, can get it rejected.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", R"({"Money": 12)"},
        {"not JSON", "Money: 12"},
        {"empty", ""},
        {"not an object", "[12]"},
        {"text for a number", R"({"Money": "12"})"},
        {"missing member the reader needs", R"({"Cash": 12})"},
        {"absurd size", "{\"Money\": 1, \"pad\": \"" + std::string(kMaxStoredFileBytes, ' ') + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        SaveFileStore store(folder.Path());
        fs::path file = folder / "PlayerData.json";
        WriteRaw(file, c.text);
        // Created afresh for each case, so the count below covers this one Load and not earlier
        // cases.
        LogCapture log;
        int money = -1;
        EXPECT_EQ(store.Load("PlayerData", [&](const nlohmann::json& json) { ReadMoney(json, money); }),
                  LoadResult::Corrupt);
        EXPECT_EQ(money, -1);
        EXPECT_EQ(log.Lines().size(), 1u);
        auto copies = CorruptCopiesOf(file);
        ASSERT_EQ(copies.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole oversized text.
        EXPECT_TRUE(ReadAll(copies[0]) == c.text);
        // The first Load moved the bad file aside, so a second one finds nothing and the game can
        // start over instead of meeting the same damage again.
        EXPECT_EQ(store.Load("PlayerData", [&](const nlohmann::json& json) { ReadMoney(json, money); }),
                  LoadResult::Missing);
    }
}

TEST(SaveFileStoreTest, KeysThatCouldLeaveTheFolderAreRefused) {
    TempFolder folder;
    fs::path inner = folder / "saves";
    fs::create_directory(inner);
    WriteRaw(folder / "outside.json", R"({"Money": 1})");
    // Taken of the outer folder, so it covers outside.json as well as anything a key might create
    // beside or inside "saves".
    auto before = Snapshot(folder.Path());
    SaveFileStore store(inner);
    // Covers climbing out, a subfolder, the empty key, dots, a space, a non-ASCII letter and a key
    // of 101 characters, one more than the longest accepted below.
    for (const std::string& key : std::vector<std::string>{"../outside", "a/b", "", ".", "x.json", "a b",
                                                           "k\xc3\xa9y", std::string(101, 'k')}) {
        SCOPED_TRACE(key);
        LogCapture log;
        EXPECT_EQ(store.Save(key, {{"Money", 2}}), WriteResult::NotWritten);
        EXPECT_EQ(store.Load(key, [](const nlohmann::json&) { FAIL() << "read a refused key"; }),
                  LoadResult::Missing);
        EXPECT_FALSE(store.HasKey(key));
        // One line each from Save, Load and HasKey. The assertion also guards the index on the
        // next line.
        ASSERT_EQ(log.Lines().size(), 3u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    }
    EXPECT_EQ(Snapshot(folder.Path()), before);
    // 94 + 6 = 100 characters, the accepted side of the length limit, using the permitted
    // punctuation too. It comes after the snapshot comparison because it does add a file.
    EXPECT_EQ(store.Save(std::string(94, 'k') + "_-09AZ", {{"Money", 2}}), WriteResult::Written);
}

TEST(SaveFileStoreTest, ARecordThatWouldNotLoadBackIsRefusedAndTheOldOneKept) {
    TempFolder folder;
    SaveFileStore store(folder.Path());
    ASSERT_EQ(store.Save("ProgressData", {{"CurrentHealth", 10.0}}), WriteResult::Written);
    auto before = Snapshot(folder.Path());
    LogCapture log;
    // JSON has no NaN or infinity and the library writes them as null, so such a record would save
    // without complaint and then fail a reader that wants a number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(store.Save("ProgressData", {{"CurrentHealth", nan}}), WriteResult::NotWritten);
    // The bad number sits in an object inside an array, so checking only the top-level members
    // would miss it.
    EXPECT_EQ(store.Save("ProgressData", {{"Parts", {1.0, {{"deep", -inf}}}}}), WriteResult::NotWritten);
    // Load reports a record that is not an object as corrupt, so Save has to refuse an array.
    EXPECT_EQ(store.Save("ProgressData", nlohmann::ordered_json::array({1, 2})), WriteResult::NotWritten);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

}  // namespace
}  // namespace vt
