#include "game/arena/arena_player_health_setting.h"

#include <gtest/gtest.h>

#include "arena_test_room.h"
#include "game/player/player_health_system.h"

using namespace game;

namespace {

class ArenaPlayerHealth : public ::testing::TestWithParam<std::pair<bool, float>> {};

// The arena gives the soldier its authored health; play-testing leaves it to its own start health.
TEST_P(ArenaPlayerHealth, SoldierStartsWithTheArenasHealth) {
    const auto [autoTraining, expected] = GetParam();
    arena_test::Room r(GameState::Arena, autoTraining);
    auto& player = r.w.Create("Player").AddComponent<PlayerHealthSystem>();
    r.w.Create("ArenaPlayer").AddComponent<ArenaPlayerHealthSetting>().Health = 40;
    r.w.Frames(2);
    EXPECT_FLOAT_EQ(player.Health(), expected);
}

INSTANTIATE_TEST_SUITE_P(Arena, ArenaPlayerHealth,
                         ::testing::Values(std::pair{false, 40.0f}, std::pair{true, 0.0f}));

}  // namespace
