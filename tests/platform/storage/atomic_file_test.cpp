/*
 * Exercises saving, reading and clean-up on real files in a temporary folder. A save either
 * replaces its target whole or leaves the folder as it was, which the failure tests prove by
 * comparing a Snapshot() from before with one from after. Further tests cover the sweep of
 * leftover temporaries, the sorting of a path into missing, read or invalid, and the renaming of a
 * bad file. Log lines are counted too, so a LogCapture is set up ahead of the call under test.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <regex>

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

TEST(WriteFileAtomicallyTest, ReplacesTheContentAndLeavesNothingElse) {
    TempFolder folder;
    fs::path file = folder / "record.json";
    // The longer text goes first: if the second save wrote over it in place without cutting the
    // file, its tail would remain after "second".
    ASSERT_EQ(WriteFileAtomically(file, "first version, longer than the second"), WriteResult::Written);
    ASSERT_EQ(WriteFileAtomically(file, "second"), WriteResult::Written);
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_EQ(Snapshot(folder.Path()).size(), 1u);
}

// Root ignores permissions, so failures are forced through the shape of the tree or a file size limit.
class FailedWriteTest : public ::testing::Test {
protected:
    // The write must fail, change nothing in the folder and say so once, naming the file.
    void ExpectRefused(const fs::path& target) {
        auto before = Snapshot(folder_.Path());
        LogCapture log;
        // The 4096 bytes are more than the 1024-byte limit set in the half-way test, so there the
        // write breaks off before its end.
        EXPECT_EQ(WriteFileAtomically(target, std::string(4096, 'n')), WriteResult::NotWritten);
        EXPECT_EQ(Snapshot(folder_.Path()), before);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(target.string()), std::string::npos) << log.Lines()[0].text;
    }

    TempFolder folder_;
};

TEST_F(FailedWriteTest, ParentIsARegularFile) {
    WriteRaw(folder_ / "plain", "not a folder");
    ExpectRefused(folder_ / "plain" / "record.json");
}

TEST_F(FailedWriteTest, TargetIsAFolder) {
    fs::create_directory(folder_ / "record.json");
    // A rename cannot put a file in place of a folder, and this content shows that the folder was
    // not emptied to make room.
    WriteRaw(folder_ / "record.json" / "inside", "kept");
    ExpectRefused(folder_ / "record.json");
}

TEST_F(FailedWriteTest, WriteFailsHalfWayAndTheOldFileStays) {
    fs::path file = folder_ / "record.json";
    WriteRaw(file, "old content");
    // The size limit and the signal handler belong to the whole process, so both are saved and put
    // back. That happens even if an ASSERT in ExpectRefused() fails, as it leaves only that
    // helper.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. A process without privileges may raise it again up to the
    // hard limit, which the restore depends on.
    small.rlim_cur = 1024;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead, so this must come before the limit is set.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectRefused(file);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

TEST(SweepStaleTemporariesTest, RemovesExactlyTheTemporariesOfOurSaves) {
    TempFolder folder;
    // These share one form: a dot, a name, ".json." and an ending of exactly six letters or
    // digits.
    const char* swept[] = {".PlayerData.json.a1B2c3", ".int_store.json.XXXXXX", ".Key_-9.json.000000"};
    // Apart from the plain save file, each name breaks that form at one point: an ending of five
    // or seven characters, a '-' in it, another extension, no leading dot, an empty name, a space,
    // the ending of a corrupt copy, or a trailing '~'.
    const char* kept[] = {
        "PlayerData.json",
        ".PlayerData.json.a1B2c",
        ".PlayerData.json.a1B2c3d",
        ".PlayerData.json.a1B2-3",
        ".notes.txt.a1B2c3",
        "PlayerData.json.a1B2c3",
        "..json.a1B2c3",
        ".Player Data.json.a1B2c3",
        ".PlayerData.json.corrupt-20240305-070809",
        ".PlayerData.json.a1B2c3~",
    };
    for (const char* name : swept) WriteRaw(folder / name, "partial");
    for (const char* name : kept) WriteRaw(folder / name, "someone's");
    // The names of this folder and this link do match the form, so only their type keeps them from
    // being swept.
    fs::create_directory(folder / ".Folder.json.abcdef");
    fs::create_symlink(folder / "PlayerData.json", folder / ".Link.json.abcdef");

    LogCapture log;
    EXPECT_EQ(SweepStaleTemporaries(folder.Path()), 3);
    for (const char* name : swept) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const char* name : kept) EXPECT_EQ(ReadAll(folder / name), "someone's") << name;
    EXPECT_TRUE(fs::is_directory(folder / ".Folder.json.abcdef"));
    EXPECT_TRUE(fs::is_symlink(folder / ".Link.json.abcdef"));
    EXPECT_EQ(SweepStaleTemporaries(folder / "missing"), 0);
}

TEST(ReadStoredFileTest, ReadsMissingUnusableAndGoodFiles) {
    TempFolder folder;
    // The length of 3 keeps the zero byte and the 'b'; without it the string would end after 'a'.
    WriteRaw(folder / "good", std::string("a\0b", 3));
    fs::create_directory(folder / "folder");
    std::ofstream(folder / "huge").close();
    // One byte over the limit is refused, while the file of exactly the limit is read in full.
    fs::resize_file(folder / "huge", kMaxStoredFileBytes + 1);
    std::ofstream(folder / "limit").close();
    fs::resize_file(folder / "limit", kMaxStoredFileBytes);

    EXPECT_EQ(ReadStoredFile(folder / "missing").status, StoredFile::Status::Missing);
    StoredFile good = ReadStoredFile(folder / "good");
    EXPECT_EQ(good.status, StoredFile::Status::Read);
    EXPECT_EQ(good.text, std::string("a\0b", 3));
    EXPECT_EQ(ReadStoredFile(folder / "limit").text.size(), kMaxStoredFileBytes);
    EXPECT_EQ(ReadStoredFile(folder / "folder").status, StoredFile::Status::Invalid);
    // Opening a pipe for reading normally blocks until a writer appears. None does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReadStoredFile(folder / "pipe").status, StoredFile::Status::Invalid);
    StoredFile huge = ReadStoredFile(folder / "huge");
    EXPECT_EQ(huge.status, StoredFile::Status::Invalid);
    EXPECT_NE(huge.problem.find("absurd size"), std::string::npos) << huge.problem;
}

TEST(KeepCorruptFileTest, MovesTheFileAsideWithATimestampAndSaysWhere) {
    TempFolder folder;
    fs::path file = folder / "PlayerData.json";
    // The timestamp in the name is local time, so the moment is built with mktime() and the
    // expected name holds in any time zone. Months count from 0, so 2 is March, and -1 lets
    // mktime() work out daylight saving.
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);
    fs::path expected = folder / "PlayerData.json.corrupt-20240305-070809";

    LogCapture log;
    WriteRaw(file, "first bad");
    EXPECT_TRUE(KeepCorruptFile(file, "not valid JSON", when));
    WriteRaw(file, "second bad");
    // Same file and same second as before: the copy gets the suffix "-2" instead of replacing the
    // first one.
    EXPECT_TRUE(KeepCorruptFile(file, "not valid JSON", when));

    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadAll(expected), "first bad");
    EXPECT_EQ(ReadAll(expected.string() + "-2"), "second bad");
    ASSERT_EQ(log.Lines().size(), 2u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    for (const std::string& part :
         {file.string(), std::string("not valid JSON"), expected.string(), std::string("defaults")}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " missing from: " << line;
    }
}

TEST(KeepCorruptFileTest, SaysWhenTheFileCouldNotBeMoved) {
    TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(KeepCorruptFile(folder / "gone" / "PlayerData.json", "not valid JSON"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("left as it is"), std::string::npos) << log.Lines()[0].text;
}

TEST(KeepCorruptFileTest, UsesTheCurrentTimeByDefault) {
    TempFolder folder;
    fs::path file = folder / "ArmorData.json";
    WriteRaw(file, "bad");
    LogCapture log;
    KeepCorruptFile(file, "reason");
    auto copies = CorruptCopiesOf(file);
    ASSERT_EQ(copies.size(), 1u);
    // The moment is not known in advance, so only the shape is checked: a year from 2000 to 2099,
    // then the rest of the date and the time as digits.
    EXPECT_TRUE(std::regex_match(copies[0].filename().string(),
                                 std::regex(R"(ArmorData\.json\.corrupt-20\d{6}-\d{6})")));
}

}  // namespace
}  // namespace vt
