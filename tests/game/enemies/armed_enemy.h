#pragma once
// An enemy with its movement, shot and animation systems on one object, built the way content builds
// it: one model-1 template per weapon category from the real weapon prefabs, a hand anchor with a
// relaxed and a combat hold for every category, the real enemy state machine, and the enemy room's
// player ahead.

#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_test_scene.h"
#include "game/weapons/weapon.h"
#include "platform/animation/animator.h"

namespace enemy_test {

inline constexpr vt::Vec3 IDLE_HOLD{0.1f, 0, 0};
inline constexpr vt::Vec3 COMBAT_HOLD{0, 0.2f, 0};

struct ArmedEnemy {
    // `bandits` alternative bodies; the enemy wakes with its fields filled, as content wakes it.
    explicit ArmedEnemy(game::WeaponType weapon, game::EnemyState start = game::EnemyState::Pause,
                        int bandits = 0, uint64_t seed = 1)
        : room(false, seed), w(room.w), player(&room.Player({0, 0, 10})) {
        root = &w.Create("Enemy");
        root->tag = "Enemy";
        root->SetActive(false);
        movement = &root->AddComponent<game::EnemyMovementSystem>();
        movement->State = start;
        shot = &root->AddComponent<game::EnemyShotSystem>();
        shot->EnemyWeapon = static_cast<int32_t>(weapon);
        for (const char* prefab : {"pistol_1", "shotgun_1", "uzi_1", "auto_1", "rifle_1", "machine_1"}) {
            vt::GameObject* templ =
                w->GetAssets().LoadPrefab(std::string("prefabs/weapons/") + prefab + ".json");
            shot->_enemiesWeapons.push_back(templ ? templ->GetComponent<game::Weapon>() : nullptr);
        }
        hand = &w.Create("Hand", &root->GetTransform()).GetTransform();
        vt::Transform& idle = w.Create("IdleHold", hand).GetTransform();
        idle.SetLocalPosition(IDLE_HOLD);
        vt::Transform& combat = w.Create("CombatHold", hand).GetTransform();
        combat.SetLocalPosition(COMBAT_HOLD);
        using Points = game::EnemyShotSystem::Points;
        for (auto [anchors, idles, combats] :
             {std::tuple{&shot->_pistolPoints, &shot->_pistolIdlePoints, &shot->_pistolWalkPoints},
              {&shot->_shotgunPoints, &shot->_shotgunIdlePoints, &shot->_shotgunWalkPoints},
              {&shot->_uziPoints, &shot->_uziIdlePoints, &shot->_uziWalkPoints},
              {&shot->_autoPoints, &shot->_autoIdlePoints, &shot->_autoWalkPoints},
              {&shot->_riflePoints, &shot->_rifleIdlePoints, &shot->_rifleWalkPoints},
              {&shot->_machinePoints, &shot->_machineIdlePoints, &shot->_machineWalkPoints}}) {
            *anchors = Points{hand};
            *idles = Points{&idle};
            *combats = Points{&combat};
        }

        animator = &root->AddComponent<vt::Animator>();
        animator->controller = w->GetAssets().Load<vt::AnimatorController>("animations/enemy.json");
        animation = &root->AddComponent<game::EnemyAnimationSystem>();
        animation->_animator = animator;
        for (int i = 0; i < bandits; ++i)
            animation->_banditMeshes.push_back(&w.Create("Bandit", &root->GetTransform()));
        root->SetActive(true);
    }

    // The weapon's stats in force.
    const game::WeaponSetting& Stats() const { return shot->MyWeapon->ActiveWeaponSetting(); }
    vt::Vec3 WeaponLocalPosition() const { return shot->_weaponObject->GetTransform().LocalPosition(); }

    Room room;
    test::TestWorld& w;
    vt::GameObject* player;
    vt::GameObject* root = nullptr;
    vt::Transform* hand = nullptr;
    game::EnemyMovementSystem* movement = nullptr;
    game::EnemyShotSystem* shot = nullptr;
    vt::Animator* animator = nullptr;
    game::EnemyAnimationSystem* animation = nullptr;
};

}  // namespace enemy_test
