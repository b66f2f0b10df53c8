/*
 * Builds an arena scene in code, in two steps: the Room constructor makes the level controller and
 * the weapon lists, then AddEnemy adds enemies as a test asks for them. Nothing here runs a frame,
 * so a test can still change the settings before it calls w.Frames. The pointers handed out lead
 * into the Room's own world and must not be used after the Room is gone.
 */
#pragma once
// A room for arena tests: the level controller of a chosen kind, the arena's weapon templates (the
// real weapon prefabs) and enemies carrying their hand-set configuration on a child, as content does.

#include <string>

#include "game/arena/arena_enemy_settings.h"
#include "game/arena/arena_weapon_service_holder.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "game/weapons/weapon.h"
#include "support/test_world.h"

namespace arena_test {

struct Enemy {
    vt::GameObject* root;
    game::EnemyHealthSystem* health;
    game::EnemyShotSystem* shot;
    game::ArenaEnemySettings* settings;
};

class Room {
public:
    explicit Room(game::GameState state, bool autoTraining = false) {
        room = &w.Create("GameManager").AddComponent<game::GameManager>();
        room->State = state;
        room->AutoTraining = autoTraining;
        weapons = &w.Create("Weapons").AddComponent<game::ArenaWeaponServiceHolder>();
        // Templates go in by ascending number, so shotgun_2 lands at index 1, and tests pick the
        // expected weapon by that index.
        for (int i = 1; i <= 4; ++i) {
            weapons->Pistols.push_back(Template("pistol_" + std::to_string(i)));
            weapons->Shotguns.push_back(Template("shotgun_" + std::to_string(i)));
            weapons->Rifles.push_back(Template("rifle_" + std::to_string(i)));
            weapons->Machines.push_back(Template("machine_" + std::to_string(i)));
        }
    }

    // Gives null when the prefab does not load, and the constructor stores that null, which keeps
    // the later indices in place.
    game::Weapon* Template(const std::string& name) {
        vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/weapons/" + name + ".json");
        return prefab ? prefab->GetComponent<game::Weapon>() : nullptr;
    }

    Enemy AddEnemy(vt::Vec3 at = {}) {
        Enemy e{};
        e.root = &w.Create("Enemy");
        e.root->tag = "Enemy";
        e.root->GetTransform().SetPosition(at);
        e.health = &e.root->AddComponent<game::EnemyHealthSystem>();
        e.shot = &e.root->AddComponent<game::EnemyShotSystem>();
        auto& holder = e.root->AddComponent<game::EnemySystemHolder>();
        e.settings =
            &w.Create("ArenaSettings", &e.root->GetTransform()).AddComponent<game::ArenaEnemySettings>();
        // The settings live on a child object, so their link to the enemy's holder is set by hand,
        // before any frame runs.
        e.settings->_system = &holder;
        return e;
    }

    test::TestWorld w;
    game::GameManager* room;
    game::ArenaWeaponServiceHolder* weapons;
};

}  // namespace arena_test
