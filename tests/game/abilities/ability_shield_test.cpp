// The extra shield through the physics scene: enemy bullets moved into its bubble.

#include "game/abilities/ability_shield.h"

#include <gtest/gtest.h>

#include "game/abilities/abilities_holder.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/pool/object_pool.h"
#include "support/test_world.h"

namespace game {
namespace {

const vt::Vec3 FAR_AWAY{0, 0, 30};

class AbilityShieldTest : public ::testing::Test {
protected:
    AbilityShieldTest() {
        holder = &w.Create("AbilitiesHolder").AddComponent<AbilitiesHolder>();
        holder->ApplyAbility(0, 4);
        // As the player prefab authors it: a solid bubble (bullets are triggers) on a layer that meets only
        // enemy bullets, with its own kinematic body, so only the shield hears its bullets.
        vt::GameObject& bubble = w.Create("AbilityShield");
        bubble.layer = w->GetAssets().LayerIndex("AbilityShield");
        bubble.SetActive(false);
        bubble.AddComponent<vt::Rigidbody>().isKinematic = true;
        auto& sphere = bubble.AddComponent<vt::SphereCollider>();
        sphere.radius = 1.2f;
        shield = &bubble.AddComponent<AbilityShield>();
        shield->_lifes = 3;
        bubble.SetActive(true);
        bullet.tag = "EnemyBullet";
        bullet.layer = w->GetAssets().LayerIndex("EnemyBullet");
        bullet.AddComponent<vt::SphereCollider>().isTrigger = true;
        bullet.AddComponent<vt::Rigidbody>().isKinematic = true;
        bullet.SetActive(false);
        w.Frames(1);
    }

    // One bullet from the pool into the bubble; true when the pool has it back.
    bool Shoot() {
        vt::GameObject& shot = pool().Spawn(bullet, FAR_AWAY, vt::Quat::Identity());
        shot.GetTransform().SetPosition({0, 0, 0.5f});
        w.Frames(2);
        return !shot.ActiveSelf();
    }
    vt::ObjectPool& pool() { return w->System<vt::ObjectPool>(); }
    float Scale() const { return shield->GetTransform().LocalScale().x; }

    test::TestWorld w;
    AbilitiesHolder* holder = nullptr;
    AbilityShield* shield = nullptr;
    vt::GameObject& bullet = w.Create("EnemyBulletTemplate");
};

TEST_F(AbilityShieldTest, StopsThreeBulletsPulsingOnTheFirstTwoAndGoesWithTheThird) {
    for (int hit = 1; hit <= 2; ++hit) {
        ASSERT_TRUE(Shoot()) << "bullet " << hit;
        EXPECT_EQ(shield->_lifes, 3 - hit);
        w.Advance(0.1);
        EXPECT_GT(Scale(), 1.03f);  // the pulse: out to 1.05 over 0.1 s
        w.Advance(0.3);
        EXPECT_NEAR(Scale(), 1, 1e-4f);  // and back from 0.15 s
    }
    EXPECT_TRUE(holder->AbilityData.IsAdditionalShield);
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(shield->_lifes, 0);
    EXPECT_FALSE(shield->GetGameObject().ActiveSelf());
    EXPECT_FALSE(holder->AbilityData.IsAdditionalShield);
    EXPECT_TRUE(std::filesystem::exists(w.data / "AbilityData.json"));  // the lost shield is saved
}

TEST_F(AbilityShieldTest, IgnoresWhatIsNotAnEnemyBulletAndBulletsOnceItsLivesAreGone) {
    bullet.tag = "Bullet";
    EXPECT_FALSE(Shoot());
    EXPECT_EQ(shield->_lifes, 3);
    bullet.tag = "EnemyBullet";
    shield->_lifes = 0;
    EXPECT_FALSE(Shoot());
    EXPECT_TRUE(shield->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
