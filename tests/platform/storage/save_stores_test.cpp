/*
 * Checks that fetching the save stores clears a leftover temporary from the data folder but spares
 * a similarly named file. Both files must be written before that first fetch.
 */
#include "platform/storage/save_stores.h"

#include <gtest/gtest.h>

#include "platform/storage/storage_test_support.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

TEST(SaveStoresTest, OpeningSweepsTheTemporariesOfKilledSaves) {
    ::test::TestWorld w;
    fs::path stale = w.data.Write(".PlayerData.json.Ab12Cd", R"({"Money": 1)");
    fs::path other = w.data.Write(".PlayerData.json.notes", "kept");
    SaveStores& stores = w->System<SaveStores>();
    EXPECT_EQ(stores.Directory(), w.data.Path());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace vt
