// The soldier's health with its partners: the kill reward of the room's abilities, and the camera's
// follow point, which moves only while the soldier lives.

#include <gtest/gtest.h>

#include "game/player/follow_player_point.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_health_system.h"
#include "game/player/player_health_system_scene.h"
#include "game/player/player_movement.h"

namespace game {
namespace {

class PlayerHealthPartnersTest : public test_support::PlayerHealthScene {};

TEST_F(PlayerHealthPartnersTest, AKillHealsByTheRoomsRewardUpToTheTotal) {
    MakeRoom();
    Begin();
    room->AbilityData.AddHealthByKill = 1;
    auto& searcher = w.Create("Searcher").AddComponent<PlayerEnemiesSearcher>();
    vt::GameObject& enemy = w.Create("Enemy");
    health->SetHealth(4.5f);
    searcher.DeleteEnemyFromList(enemy);
    EXPECT_EQ(health->Health(), 5);
    health->SetHealth(3);
    searcher.DeleteEnemyFromList(enemy);
    EXPECT_EQ(health->Health(), 4);
}

TEST_F(PlayerHealthPartnersTest, TheFollowPointTrailsTheLivingSoldierAndStopsAtDeath) {
    MakeRoom();
    PlayerHealthSystem& h = Begin();
    vt::GameObject& soldier = h.GetGameObject();
    soldier.AddComponent<PlayerMovement>();
    vt::GameObject& point = w.Create("FollowPoint");
    point.GetTransform().SetPosition({0, 0, 2});
    point.AddComponent<FollowPlayerPoint>();
    w.Frames(1);

    soldier.GetTransform().SetPosition({0, 0, 10});
    w.Advance(3);
    EXPECT_NEAR(point.GetTransform().Position().z, 12, 0.05f);

    for (int i = 0; i < 4; ++i) Shoot(1000);  // the three parts of the default armour, then health
    ASSERT_FALSE(h.IsAlive());
    soldier.GetTransform().SetPosition({0, 0, 20});
    w.Advance(3);
    EXPECT_NEAR(point.GetTransform().Position().z, 12, 0.05f);
}

}  // namespace
}  // namespace game
