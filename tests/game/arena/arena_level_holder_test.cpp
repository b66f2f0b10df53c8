/*
 * Checks that stepping through a list of scene names wraps around, and that an index past its end
 * gives an empty name.
 */
#include "game/arena/arena_level_holder.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace game;

namespace {

TEST(ArenaLevelHolder, CyclesItsScenesFromTheLastBackToTheFirst) {
    test::TestWorld w;
    vt::GameObject& object = w.Create("ArenaLevelHolder");
    // Kept inactive until the names are filled in, so the holder wakes with its list complete.
    object.SetActive(false);
    auto& holder = object.AddComponent<ArenaLevelHolder>();
    holder._sceneNames = {"A", "B", "C"};
    object.SetActive(true);
    EXPECT_EQ(holder.Room, 0);
    EXPECT_EQ(holder.GetNameNextScene(), "B");
    EXPECT_EQ(holder.GetNameNextScene(), "C");
    EXPECT_EQ(holder.GetNameNextScene(), "A");
    EXPECT_EQ(holder.Room, 0);
    EXPECT_EQ(holder.GetSceneName(2), "C");
    EXPECT_EQ(holder.GetSceneName(3), "");
}

}  // namespace
