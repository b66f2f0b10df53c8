// The fight end to end in a room built in code: the soldier faces an enemy, its real pistol fires pooled
// bullets, the hits take the enemy's health, the enemy dies and the room counts the kill a second later.

#include <gtest/gtest.h>

#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/player/shot_scene_test_world.h"

namespace game {
namespace {

class RoomFightTest : public test_player::ShotSceneTest {};

TEST_F(RoomFightTest, ThePlayersPistolKillsAFacedEnemyAndTheRoomCountsTheKill) {
    vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/weapons/pistol_1.json");
    ASSERT_NE(prefab, nullptr);
    game->CurrentWeapon = prefab->GetComponent<Weapon>();
    StartRoom();
    vt::GameObject& enemy = test_player::AddBox(w, "WideEnemy", {0, 0, 6}, true, {4, 2, 1});
    auto& health = enemy.AddComponent<EnemyHealthSystem>();
    enemy.AddComponent<EnemySystemHolder>();
    room.AbilityData.CriticalShotChance = 0;  // every hit does the weapon's damage
    w.Frames(1);
    const float damage = shot->MyWeapon->ActiveWeaponSetting().Damage;
    health.SetArenaHealth(static_cast<int32_t>(3 * damage), 0);
    room.SetEnemyCount(1);

    Face(enemy);
    w.Advance(0.6);
    EXPECT_LT(health._health, 3 * damage);  // the first shots landed
    w.Advance(3);
    EXPECT_FALSE(health.IsAlive());
    EXPECT_EQ(enemy.tag, "Untagged");
    EXPECT_EQ(room.EnemyCount(), 0);  // a second after the death
}

}  // namespace
}  // namespace game
