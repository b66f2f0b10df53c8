#include "game/enemies/enemy_friend_zone.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/enemy_test_scene.h"

namespace {

using enemy_test::Enemy;
using enemy_test::Room;
using game::EnemyState;
using vt::Vec3;

bool Holds(const game::EnemyFriendZone& zone, const vt::GameObject& object) {
    return std::count(zone.Friends.begin(), zone.Friends.end(), &object) == 1;
}

// A shooter with one friend in plain view and one behind the wall, all three turning in place; their
// search zones are too small to see the player, so only alerts move them.
class EnemyFriendAlert : public ::testing::Test {
protected:
    EnemyFriendAlert()
        : shooter(r.AddEnemy({0, 0, -3}, EnemyState::Rotate, 1)),
          visible(r.AddEnemy({-4, 0, -3}, EnemyState::Rotate, 1)),
          behindWall(r.AddEnemy({0, 0, 3}, EnemyState::Rotate, 1)) {
        r.Player({8, 0, -10});
        r.w.Advance(1.5);  // the friend zones switch on after 1 s
    }
    Room r{true};
    Enemy shooter, visible, behindWall;
};

TEST_F(EnemyFriendAlert, TheZoneHoldsTheOtherEnemiesOnceAndNeverItsOwn) {
    const game::EnemyFriendZone& zone = *shooter.friendZone;
    EXPECT_EQ(zone.Friends.size(), 2u);
    EXPECT_TRUE(Holds(zone, *visible.root));
    EXPECT_TRUE(Holds(zone, *behindWall.root));
}

TEST_F(EnemyFriendAlert, AShotEnemyAlertsTheFriendItSeesButNotOneBehindAWall) {
    shooter.movement->TryToStartFollowPlayer(true);
    EXPECT_EQ(shooter.movement->State, EnemyState::FollowUntilSeeing);
    EXPECT_TRUE(shooter.spotted->ActiveSelf());
    EXPECT_TRUE(enemy_test::HeadsFor(shooter, Vec3(8, 0, -10)));

    EXPECT_EQ(visible.movement->State, EnemyState::Patrol);
    EXPECT_TRUE(visible.attention->ActiveSelf());
    EXPECT_TRUE(enemy_test::HeadsFor(visible, Vec3(8, 0, -10)));

    EXPECT_EQ(behindWall.movement->State, EnemyState::Rotate);
    EXPECT_FALSE(behindWall.attention->ActiveSelf());
}

TEST_F(EnemyFriendAlert, AnEnemyShotWhileAttackingKeepsAttackingAndAlertsNobody) {
    shooter.movement->SetTarget();
    shooter.movement->TryToStartFollowPlayer(true);
    EXPECT_EQ(shooter.movement->State, EnemyState::Attack);
    EXPECT_FALSE(shooter.spotted->ActiveSelf());
    EXPECT_EQ(visible.movement->State, EnemyState::Rotate);
}

TEST_F(EnemyFriendAlert, FriendsLeaveTheListAsTheyGoAndTheDeadDoNotJoinIt) {
    game::EnemyFriendZone& zone = *shooter.friendZone;
    vt::GameObject& corpse = r.w.Create("Corpse");  // re-tagged on death
    corpse.GetTransform().SetPosition({2, 0, -3});
    corpse.AddComponent<vt::CapsuleCollider>();
    corpse.AddComponent<vt::Rigidbody>().isKinematic = true;
    visible.agent->Warp({-14, 0, -14});
    r.w.Frames(3);
    EXPECT_FALSE(Holds(zone, corpse));
    EXPECT_FALSE(Holds(zone, *visible.root));

    // A friend that dies inside is re-tagged and its collider switched off: it leaves all the same.
    behindWall.root->tag = "Untagged";
    behindWall.root->GetComponent<vt::CapsuleCollider>()->SetEnabled(false);
    r.w.Frames(3);
    EXPECT_TRUE(zone.Friends.empty());

    visible.agent->Warp({-4, 0, -3});
    r.w.Frames(3);
    EXPECT_TRUE(Holds(zone, *visible.root));
}

}  // namespace
