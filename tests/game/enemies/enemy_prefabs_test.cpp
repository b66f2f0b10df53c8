// The authored enemies: every enemy prefab loads cleanly and is put together the way its systems need
// (body, zones, ragdoll, weapons and holds), a bandit dropped into a small room spots the player and
// shoots at it, and the boss wears the body of its number. Pickups, effects and the icon load as well.

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/boss_phrase_canvas.h"
#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_boss_behaviour_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_test_scene.h"
#include "game/weapons/weapon.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/sprite_renderer.h"

namespace game {
namespace {

using enemy_test::SIGHT_MASK;

// Counts the enemy bullets that reach the object it sits on.
class EnemyBulletCatcher : public vt::Component {
    VT_TYPE(EnemyBulletCatcher, vt::Component)

public:
    int hits = 0;
    void OnTriggerEnter(vt::Collider& other) override {
        if (other.GetGameObject().CompareTag("EnemyBullet")) ++hits;
    }
};

VT_REFLECT(EnemyBulletCatcher) {}

constexpr const char* kBandits[] = {"bandit_thug", "bandit_raider", "bandit_gunner", "bandit_guard",
                                    "bandit_brute"};

std::string EnemyPath(const std::string& name) {
    return "prefabs/enemies/" + name + ".json";
}

bool OffRayLayer(const vt::GameObject& go) {
    return (SIGHT_MASK & (1u << go.layer)) == 0;
}

class EnemyPrefab : public ::testing::TestWithParam<std::string> {};

TEST_P(EnemyPrefab, LoadsCleanAndIsWiredTheWayItsSystemsNeed) {
    test::TestWorld w;
    vt::GameObject* prefab = w->GetAssets().LoadPrefab(EnemyPath(GetParam()));
    ASSERT_NE(prefab, nullptr);
    ASSERT_TRUE(w->GetAssets().Errors().empty()) << w->GetAssets().Errors().front();
    vt::GameObject& enemy = w->Instantiate(*prefab);
    EXPECT_EQ(enemy.tag, "Enemy");
    EXPECT_EQ(enemy.layer, enemy_test::ENEMY_LAYER);

    // One solid collider of its own, which player bullets enter and death switches off: nothing of a
    // dead enemy is left standing in the soldier's way.
    size_t rootColliders = 0;
    for (const auto& c : enemy.Components())
        if (dynamic_cast<const vt::Collider*>(c.get())) ++rootColliders;
    EXPECT_EQ(rootColliders, 1u);
    const auto* own = enemy.GetComponent<vt::Collider>();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isTrigger);
    ASSERT_NE(enemy.GetComponent<vt::Rigidbody>(), nullptr);
    EXPECT_TRUE(enemy.GetComponent<vt::Rigidbody>()->isKinematic);

    const auto* hub = enemy.GetComponent<EnemySystemHolder>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->AnimationSystem && hub->MovementSystem && hub->SearchSystem && hub->ShotSystem &&
                hub->HealthSystem && hub->SearchZone && hub->FriendsZone);
    EXPECT_EQ(hub->MovementSystem->_agent.Get(), enemy.GetComponent<vt::NavMeshAgent>());
    EXPECT_EQ(hub->MovementSystem->_searchedLayer, SIGHT_MASK);
    EXPECT_EQ(hub->SearchSystem->_searchedLayer, SIGHT_MASK);
    EXPECT_TRUE(hub->MovementSystem->_indicatorAttention && hub->MovementSystem->_indicatorSpotted);

    // Each zone on its own object with its own kinematic body, out of the rays' way.
    for (const vt::Component* zone : {static_cast<const vt::Component*>(hub->SearchZone.Get()),
                                      static_cast<const vt::Component*>(hub->FriendsZone.Get())}) {
        const vt::GameObject& go = zone->GetGameObject();
        EXPECT_NE(&go, &enemy);
        EXPECT_TRUE(OffRayLayer(go)) << go.name;
        ASSERT_NE(go.GetComponent<vt::Rigidbody>(), nullptr) << go.name;
        EXPECT_TRUE(go.GetComponent<vt::Rigidbody>()->isKinematic) << go.name;
    }
    EXPECT_EQ(hub->FriendsZone->_me.Get(), &enemy);

    // One template per category, in category order, and a hold for every model of every category.
    const EnemyShotSystem& shot = *hub->ShotSystem;
    ASSERT_EQ(shot._enemiesWeapons.size(), static_cast<size_t>(kWeaponTypeCount));
    for (size_t i = 0; i < shot._enemiesWeapons.size(); ++i) {
        ASSERT_TRUE(shot._enemiesWeapons[i]) << i;
        EXPECT_EQ(static_cast<size_t>(shot._enemiesWeapons[i]->Type), i);
    }
    for (const EnemyShotSystem::Points* points :
         {&shot._pistolPoints, &shot._pistolIdlePoints, &shot._pistolWalkPoints, &shot._shotgunPoints,
          &shot._shotgunIdlePoints, &shot._shotgunWalkPoints, &shot._uziPoints, &shot._uziIdlePoints,
          &shot._uziWalkPoints, &shot._autoPoints, &shot._autoIdlePoints, &shot._autoWalkPoints,
          &shot._riflePoints, &shot._rifleIdlePoints, &shot._rifleWalkPoints}) {
        ASSERT_EQ(points->size(), 9u);
        for (const auto& p : *points) EXPECT_TRUE(p);
    }
    for (const EnemyShotSystem::Points* points :
         {&shot._machinePoints, &shot._machineIdlePoints, &shot._machineWalkPoints}) {
        ASSERT_EQ(points->size(), 4u);
        for (const auto& p : *points) EXPECT_TRUE(p);
    }

    // Health: pickups, effects, bar and icon row, and a ragdoll that lies still until death.
    const EnemyHealthSystem& health = *hub->HealthSystem;
    EXPECT_TRUE(health._moneyPrefab && health._expPrefab && health._armorParticle && health._bloodParticle &&
                health._greenBloodParticle && health._bloodStartPoint && health._audiosource &&
                health._healthbarCanvas && health._shieldContainer && health._shieldIconPrefab &&
                health._healthbarFiller && health._bodyPart);
    EXPECT_FALSE(health._colliderParts.empty());
    for (const auto& c : health._colliderParts) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->Enabled());
        EXPECT_TRUE(OffRayLayer(c->GetGameObject()));
    }
    EXPECT_FALSE(health._rigidbodyParts.empty());
    for (const auto& body : health._rigidbodyParts) {
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->isKinematic);
    }
    EXPECT_EQ(health.UseShield, static_cast<bool>(health._shieldInHand));
}

// The bar over the enemy is drawn by sprites in the scene; the one the health system fills is among
// them, held at its left end, and shrinks as health goes.
TEST_P(EnemyPrefab, HealthBarShrinksWithHealth) {
    test::TestWorld w;
    vt::GameObject* prefab = w->GetAssets().LoadPrefab(EnemyPath(GetParam()));
    ASSERT_NE(prefab, nullptr);
    vt::GameObject& enemy = w->Instantiate(*prefab);
    auto& health = *enemy.GetComponent<EnemyHealthSystem>();
    health.SetArenaHealth(10, 0);
    health.GetDamage(4, enemy.GetTransform().Position());
    ASSERT_FLOAT_EQ(health.HealthPercent(), 0.6f);
    const vt::SpriteRenderer* filled = nullptr;
    for (const vt::Transform* part : health._healthbarCanvas->Children())
        if (const auto* sprite = part->GetGameObject().GetComponent<vt::SpriteRenderer>())
            if (sprite->fillMethod != vt::SpriteRenderer::FillMethod::None) filled = sprite;
    ASSERT_NE(filled, nullptr) << "no sprite of the bar is filled";
    EXPECT_EQ(filled->fillMethod, vt::SpriteRenderer::FillMethod::Horizontal);
    EXPECT_EQ(filled->fillOrigin, 0);
    EXPECT_FLOAT_EQ(filled->fillAmount, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyPrefab,
                         ::testing::Values("bandit_thug", "bandit_raider", "bandit_gunner", "bandit_guard",
                                           "bandit_brute", "boss"));

TEST(EnemyPrefabs, BanditsShowOneOfTheirBodiesAndVaryInGear) {
    test::TestWorld w;
    int armoured = 0, helmeted = 0, shielded = 0;
    for (const char* name : kBandits) {
        SCOPED_TRACE(name);
        vt::GameObject& bandit = w->Instantiate(*w->GetAssets().LoadPrefab(EnemyPath(name)));
        const auto& meshes = bandit.GetComponent<EnemyAnimationSystem>()->_banditMeshes;
        ASSERT_GE(meshes.size(), 2u);
        int shown = 0;
        for (const auto& mesh : meshes) shown += mesh->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        const auto* health = bandit.GetComponent<EnemyHealthSystem>();
        armoured += health->_armorParts.empty() ? 0 : 1;
        helmeted += health->_helmetParts.empty() ? 0 : 1;
        shielded += health->UseShield ? 1 : 0;
    }
    EXPECT_GE(armoured, 1);
    EXPECT_GE(helmeted, 1);
    EXPECT_LT(armoured, static_cast<int>(std::size(kBandits)));
    EXPECT_EQ(shielded, 1);
}

TEST(EnemyPrefabs, BanditInARoomSpotsThePlayerAndShootsAtIt) {
    enemy_test::Room room(false);
    vt::GameObject& player = room.Player({0, 0, 5});
    // A body from below the floor-height sight ray up to a head above the bandit's muzzle: bullets fly
    // level at the height they left the gun.
    auto* body = player.GetComponent<vt::CapsuleCollider>();
    body->height = 4;
    auto& catcher = player.AddComponent<EnemyBulletCatcher>();
    test::TestWorld& w = room.w;
    vt::GameObject& bandit = w->Instantiate(*w->GetAssets().LoadPrefab(EnemyPath("bandit_thug")));
    ASSERT_TRUE(w->GetAssets().Errors().empty()) << w->GetAssets().Errors().front();
    bandit.GetComponent<EnemyHealthSystem>()->SetArenaHealth(100, 0);
    w.Frames(1);
    auto* shot = bandit.GetComponent<EnemyShotSystem>();
    EXPECT_GT(shot->TryToSetEnemyShotParameters(50, 5, 50, 0), 0);
    ASSERT_TRUE(shot->MyWeapon);

    w.Advance(6);
    EXPECT_EQ(bandit.GetComponent<EnemyMovementSystem>()->CurrentTargetObject.Get(), &player.GetTransform());
    EXPECT_GE(catcher.hits, 1);
}

TEST(EnemyPrefabs, BossWearsTheBodyOfItsNumber) {
    test::TestWorld w;
    vt::GameObject& boss = w->Instantiate(*w->GetAssets().LoadPrefab(EnemyPath("boss")));
    auto* behaviour = boss.GetComponent<EnemyBossBehaviourSystem>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(boss.GetComponent<EnemySystemHolder>()->IsBoss);
    EXPECT_EQ(boss.GetComponent<EnemyMovementSystem>()->State, EnemyState::BossPatrol);
    ASSERT_TRUE(behaviour->_bossPhraseCanvas);
    EXPECT_EQ(behaviour->_bossPhraseCanvas->GetTransform().Parent(), &boss.GetTransform());
    ASSERT_EQ(behaviour->_bossSkinMeshes.size(), 3u);

    behaviour->_currentBossSkinNumber = 2;
    w.Frames(1);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(behaviour->_bossSkinMeshes[i]->ActiveSelf(), i == 1) << i;
}

TEST(EnemyPrefabs, PickupsAreTaggedTriggersAndEffectsAndIconLoad) {
    test::TestWorld w;
    for (auto [file, tag] :
         {std::pair{"prefabs/pickups/money.json", "Money"}, {"prefabs/pickups/exp.json", "Exp"}}) {
        const vt::GameObject* pickup = w->GetAssets().LoadPrefab(file);
        ASSERT_NE(pickup, nullptr) << file;
        EXPECT_EQ(pickup->tag, tag);
        const auto* sphere = pickup->GetComponent<vt::SphereCollider>();
        ASSERT_NE(sphere, nullptr) << file;
        EXPECT_TRUE(sphere->isTrigger);
    }
    for (const char* effect : {"blood_red", "blood_green", "armor_hit"}) {
        const vt::GameObject* prefab = w->GetAssets().LoadPrefab(EnemyPath(effect));
        ASSERT_NE(prefab, nullptr) << effect;
        EXPECT_NE(prefab->GetComponent<vt::ParticleEffect>(), nullptr) << effect;
    }
    EXPECT_NE(w->GetAssets().LoadPrefab(EnemyPath("shield_icon")), nullptr);
    EXPECT_TRUE(w->GetAssets().Errors().empty()) << w->GetAssets().Errors().front();
}

}  // namespace
}  // namespace game
