// The room controller and the soldier together: pausing holds the soldier, its search and its joystick
// input; clearing the room ends the search and drops the target; the boss phrase holds the soldier.

#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "game/player/player_test_world.h"

namespace game {
namespace {

class RoomPlayerTest : public ::testing::Test {
protected:
    RoomPlayerTest() {
        // Two enemies keep the room from being cleared at once; a test clears it by hand.
        test_player::AddBox(w, "EnemyA", {0, 0, 8}, true);
        test_player::AddBox(w, "EnemyB", {5, 0, 8}, true);
        w.Frames(1);
        search.searcher->StartSearchingEnemies();
    }
    float SpeedAfterAStep() {
        soldier.movement->MovePlayer({3, 0, 0});
        return soldier.movement->GetSpeed();
    }

    test::TestWorld w;
    GameManager& room = test_player::MakeRoom(w);
    test_player::Soldier soldier = test_player::MakeSoldier(w);
    test_player::Search search = test_player::AddSearch(w, soldier);
};

TEST_F(RoomPlayerTest, PauseHoldsTheSoldierAndItsSearchUntilTheGameContinues) {
    ASSERT_TRUE(room.PauseGame());
    EXPECT_EQ(SpeedAfterAStep(), 0);
    EXPECT_FALSE(search.searcher->SearchMode());
    room.ContinueGame();
    EXPECT_GT(SpeedAfterAStep(), 0);
    EXPECT_TRUE(search.searcher->SearchMode());
}

TEST_F(RoomPlayerTest, ClearingTheRoomEndsTheSearchAndDropsTheTarget) {
    w.Advance(0.6);
    ASSERT_TRUE(soldier.movement->IsLookAtEnemy());
    room.SetEnemyCount(0);
    EXPECT_FALSE(search.searcher->SearchMode());
    EXPECT_FALSE(search.collider->Enabled());
    EXPECT_FALSE(soldier.movement->IsLookAtEnemy());
    EXPECT_TRUE(soldier.movement->GoesOnFinish());
}

TEST_F(RoomPlayerTest, TheBossPhraseHoldsTheSoldierForItsWholeLength) {
    room.ShowBossPhrase();
    EXPECT_EQ(SpeedAfterAStep(), 0);
    w.Advance(4.55);
    EXPECT_GT(SpeedAfterAStep(), 0);
}

}  // namespace
}  // namespace game
