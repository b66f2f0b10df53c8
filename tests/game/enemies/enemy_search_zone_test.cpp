/*
 * Checks how an enemy's search zone notices the player, by reading its IsPlayerInSearchZone flag
 * as the clock runs and the player moves. Positions are chosen against a zone radius of 6, and
 * each move is followed by two frames before the flag is read again.
 */
#include "game/enemies/enemy_search_zone.h"

#include <gtest/gtest.h>

#include "game/enemies/enemy_test_scene.h"

namespace {

using enemy_test::Enemy;
using enemy_test::Room;

TEST(EnemySearchZoneTest, ListensForThePlayerFromThreeSecondsOnUntilSwitchedOff) {
    Room r(false);
    vt::GameObject& player = r.Player({0, 0, 4});
    // An enemy with a sight check would turn on the player; this one has only its zone.
    Enemy e = r.AddEnemy({0, 0, 0}, game::EnemyState::Rotate, 6);
    e.search->StopOnPause();
    r.w.Advance(2.9);
    EXPECT_FALSE(e.searchZone->IsPlayerInSearchZone);
    EXPECT_FALSE(e.searchZone->_collider->Enabled());
    r.w.Advance(0.2);
    EXPECT_TRUE(e.searchZone->IsPlayerInSearchZone);

    player.GetTransform().SetPosition({0, 0, 9});
    r.w.Frames(2);
    EXPECT_FALSE(e.searchZone->IsPlayerInSearchZone);
    player.GetTransform().SetPosition({0, 0, 5});
    r.w.Frames(2);
    EXPECT_TRUE(e.searchZone->IsPlayerInSearchZone);

    e.searchZone->DisableSearchZone();
    // The flag drops in the call itself, with no frame in between, though the player still stands
    // 5 units away.
    EXPECT_FALSE(e.searchZone->IsPlayerInSearchZone);
    r.w.Frames(5);
    EXPECT_FALSE(e.searchZone->IsPlayerInSearchZone);
    e.searchZone->EnableSearchZone();
    r.w.Frames(2);
    EXPECT_TRUE(e.searchZone->IsPlayerInSearchZone);
}

TEST(EnemySearchZoneTest, OnlyThePlayerCounts) {
    Room r(false);
    Enemy e = r.AddEnemy({0, 0, 0}, game::EnemyState::Rotate, 6);
    // About 2.8 units away, well inside the zone.
    r.AddEnemy({2, 0, 2}, game::EnemyState::Rotate, 6);
    r.w.Advance(3.5);
    EXPECT_FALSE(e.searchZone->IsPlayerInSearchZone);
}

}  // namespace
