/*
 * Checks that integers survive reopening the store and that a file it cannot use is set aside with
 * its content intact. A second IntStore on the same path plays the next start of the program.
 * There is no separate save call: what SetInt() and DeleteKey() change is there for the next
 * instance to read.
 */
#include "platform/storage/int_store.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/storage/storage_test_support.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using testing::CorruptCopiesOf;
using testing::LogCapture;
using testing::ReadAll;
using testing::TempFolder;
using testing::WriteRaw;

TEST(IntStoreTest, ValuesPersistAcrossInstances) {
    TempFolder folder;
    fs::path file = folder / IntStore::kFileName;
    {
        IntStore store(file);
        EXPECT_FALSE(store.HasKey("Room"));
        EXPECT_EQ(store.GetInt("Room"), 0);
        // Gives 7 although the call before returned 0, so a read does not store its default.
        EXPECT_EQ(store.GetInt("Room", 7), 7);
        store.SetInt("Room", 3);
        store.SetInt("Room", 4);
        store.SetInt("Low", std::numeric_limits<int32_t>::min());
        store.SetInt("High", std::numeric_limits<int32_t>::max());
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        EXPECT_EQ(store.GetInt("Room", 7), 4);
    }
    IntStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Room", 7), 4);
    EXPECT_EQ(reopened.GetInt("Low"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened.GetInt("High"), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetInt("Gone", -5), -5);
}

TEST(IntStoreTest, AnUnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {
        R"({"Room": 1, "Level")",      // truncated
        "Room=1",                      // not JSON
        "[1, 2]",                      // not an object
        R"({"Aaa": 1, "Room": "1"})",  // text where a number belongs, after a good value
        R"({"Room": 1.5})",            // not an integer
        R"({"Room": 1e12})",           // not an integer and out of range
        R"({"Room": 3000000000})",     // out of range
        R"({"Room": -2147483649})",
        R"({"Room": true})",
        R"({"Room": null})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TempFolder folder;
        fs::path file = folder / IntStore::kFileName;
        WriteRaw(file, text);
        LogCapture log;
        IntStore store(file);
        EXPECT_FALSE(store.HasKey("Room"));
        // "Aaa" is a good value placed ahead of a bad one, and it is dropped too: a file is taken
        // whole or not at all.
        EXPECT_FALSE(store.HasKey("Aaa"));
        EXPECT_EQ(log.Lines().size(), 1u);
        auto copies = CorruptCopiesOf(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadAll(copies[0]), text);

        // After the damage the store can save again under the same name, and the copy set aside
        // keeps the old text.
        store.SetInt("Level", 2);
        EXPECT_EQ(IntStore(file).GetInt("Level"), 2);
        EXPECT_EQ(ReadAll(copies[0]), text);
    }
}

}  // namespace
}  // namespace vt
