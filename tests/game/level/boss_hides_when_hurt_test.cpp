// The authored boss room: a shot boss runs off to hide with a chance that grows as its health falls
// (one draw of the world's random numbers against the share of health it has lost), and a boss that
// hides makes for the hiding place of "HidePoints" farthest from where it was hit, and gets there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "game/state/global_game_manager.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

class BossRoom {
public:
    explicit BossRoom(uint64_t seed) : w(VANTORRA_CONTENT_DIR, seed) {
        test::OpenAuthoredRoom(w, "Level1Room5", 1, 5);
        w.Advance(0.6);  // the room has scaled its enemies
        if (const GameManager* room = GameManager::Instance(*w)) {
            for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
                const auto* holder = enemy ? enemy->GetComponent<EnemySystemHolder>() : nullptr;
                if (holder && holder->IsBoss) boss = enemy.Get();
            }
        }
    }

    EnemyMovementSystem& Movement() { return *boss->GetComponent<EnemyMovementSystem>(); }
    EnemyHealthSystem& Health() { return *boss->GetComponent<EnemyHealthSystem>(); }

    // Armour gone and health down to `share` of full.
    void HurtTo(float share) {
        EnemyHealthSystem& health = Health();
        const float full = health._health;
        health.GetDamage(health._armorHealth + (1 - share) * full, boss->GetTransform().Position());
        ASSERT_NEAR(health.HealthPercent(), share, 1e-5f);
    }

    std::vector<vt::Vec3> HidePoints() {
        std::vector<vt::Vec3> points;
        if (const vt::GameObject* container = w->Find("HidePoints"))
            for (const vt::Transform* child : container->GetTransform().Children())
                points.push_back(child->Position());
        return points;
    }

    test::TestWorld w;
    vt::GameObject* boss = nullptr;
};

struct HideCase {
    float healthShare;
    uint64_t seed;
};

class BossHidesWhenHurt : public testing::TestWithParam<HideCase> {};

// Every hit finds the boss on its patrol (as it is between fights); the share of hits that send it
// into hiding is the share of health it has lost.
TEST_P(BossHidesWhenHurt, AsOftenAsItsHealthIsGone) {
    constexpr int HITS = 400;
    BossRoom room(GetParam().seed);
    ASSERT_NE(room.boss, nullptr);
    room.HurtTo(GetParam().healthShare);
    EnemyMovementSystem& movement = room.Movement();
    int hides = 0;
    for (int i = 0; i < HITS; ++i) {
        movement.State = EnemyState::BossPatrol;
        movement.TryToStartFollowPlayer(true);
        ASSERT_TRUE(movement.State == EnemyState::BossHide ||
                    movement.State == EnemyState::FollowUntilSeeing);
        if (movement.State == EnemyState::BossHide) ++hides;
    }
    const float expected = 1 - GetParam().healthShare;
    if (expected == 0) {
        EXPECT_EQ(hides, 0);  // unhurt, no draw is above the whole of its health
    } else {
        EXPECT_NEAR(static_cast<float>(hides) / HITS, expected, 0.08f) << hides << " of " << HITS;
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, BossHidesWhenHurt,
                         testing::Values(HideCase{1.0f, 1}, HideCase{0.75f, 2}, HideCase{0.5f, 3},
                                         HideCase{0.25f, 4}, HideCase{0.125f, 5}));

TEST(BossHiding, RunsToTheFarthestHidingPlaceAndReachesIt) {
    BossRoom room(7);
    ASSERT_NE(room.boss, nullptr);
    const std::vector<vt::Vec3> points = room.HidePoints();
    ASSERT_EQ(points.size(), 3u);
    room.HurtTo(0.001f);  // all but certain to hide
    const vt::Vec3 hitAt = room.boss->GetTransform().Position();
    const vt::Vec3 farthest = *std::max_element(points.begin(), points.end(), [&](vt::Vec3 a, vt::Vec3 b) {
        return (a - hitAt).SqrLength() < (b - hitAt).SqrLength();
    });
    EnemyMovementSystem& movement = room.Movement();
    movement.TryToStartFollowPlayer(true);
    ASSERT_EQ(movement.State, EnemyState::BossHide);
    const vt::Vec3 destination = movement._agent->Destination();  // on the mesh, a hair above the floor
    EXPECT_FLOAT_EQ(destination.x, farthest.x);
    EXPECT_FLOAT_EQ(destination.z, farthest.z);

    // It runs there at twice its patrol speed, and once close (the reach of its path checks) runs on.
    float closest = (hitAt - farthest).Length();
    for (double t = 0; t < 10 && movement.State == EnemyState::BossHide; t += test::TestWorld::kFrame) {
        room.w.Frames(1);
        const vt::Vec3 at = room.boss->GetTransform().Position();
        closest = std::min(closest, std::hypot(at.x - farthest.x, at.z - farthest.z));
    }
    EXPECT_LT(closest, EnemyMovementSystem::POINT_REACHED_DISTANCE);
}

}  // namespace
}  // namespace game
