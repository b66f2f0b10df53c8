/*
 * Checks the order in which the play-testing soldier's enemies are sorted by distance, including
 * what happens to equals.
 */
#include "game/autotest/player_nav_mesh_test_system.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace game;

namespace {

// Nearest first by squared distance; the two at distance 5 keep the order they were found in.
TEST(PlayerNavMeshTestSystem, SortsTheEnemiesNearestFirstKeepingTies) {
    test::TestWorld w;
    // Squared distances from the origin are 81, 25, 4, 25 and 1, so Enemy1 and Enemy3 tie and
    // Enemy1 must stay ahead.
    const vt::Vec3 spots[] = {{0, 0, 9}, {3, 0, 4}, {0, 0, 2}, {-4, 0, 3}, {0, 0, -1}};
    std::vector<vt::Ref<vt::GameObject>> enemies;
    for (size_t i = 0; i < std::size(spots); ++i) {
        vt::GameObject& enemy = w.Create("Enemy" + std::to_string(i));
        enemy.GetTransform().SetPosition(spots[i]);
        enemies.emplace_back(&enemy);
    }
    PlayerNavMeshTestSystem::SortByDistance(enemies, {});
    std::vector<std::string> order;
    for (const auto& e : enemies) order.push_back(e->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Enemy4", "Enemy2", "Enemy1", "Enemy3", "Enemy0"}));
}

}  // namespace
