#pragma once
// A small room for enemy tests: a floor, an optional wall that blocks both walking and sight, a player
// and enemies built the way content builds them (body, agent, movement, sight, health, the two zones each
// on their own object with their own body, and the hub that holds them).

#include <initializer_list>

#include "game/enemies/enemy_friend_zone.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_search_player.h"
#include "game/enemies/enemy_search_zone.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/player/player_movement.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

namespace enemy_test {

// Layer numbers of content/settings/layers.json.
constexpr int PLAYER_LAYER = 1;
constexpr int ENEMY_LAYER = 2;
constexpr int WALL_LAYER = 5;
constexpr int TRIGGER_LAYER = 7;
inline const uint32_t SIGHT_MASK = vt::LayerMask({PLAYER_LAYER, ENEMY_LAYER, WALL_LAYER});

struct Enemy {
    vt::GameObject* root;
    game::EnemyMovementSystem* movement;
    game::EnemySearchPlayer* search;
    game::EnemySearchZone* searchZone;
    game::EnemyFriendZone* friendZone;
    game::EnemyHealthSystem* health;
    game::EnemySystemHolder* holder;
    vt::NavMeshAgent* agent;
    vt::GameObject* attention;
    vt::GameObject* spotted;
};

class Room {
public:
    // A 30 x 30 floor with its top at y = 0; with `wall`, a wall along z = 0 from x = -12 to x = 6.
    explicit Room(bool wall, uint64_t seed = 1) : w(VANTORRA_CONTENT_DIR, seed) {
        Box({0, -0.5f, 0}, {30, 1, 30}, true);
        if (wall) {
            vt::GameObject& go = Box({-3, 1, 0}, {18, 2, 0.5f}, false);
            go.layer = WALL_LAYER;
            // Taller than the obstacle, so that rays at floor height meet it too.
            auto& box = go.AddComponent<vt::BoxCollider>();
            box.size = {18, 4, 0.5f};
            box.center = {0, -1, 0};
        }
        w->System<vt::NavigationSystem>().Rebuild();
    }

    // A kinematic capsule tagged "Player" with the player's movement, centred on its origin so rays at
    // floor height meet it.
    vt::GameObject& Player(vt::Vec3 at) {
        vt::GameObject& go = w.Create("Player");
        go.tag = "Player";
        go.layer = PLAYER_LAYER;
        go.GetTransform().SetPosition(at);
        go.AddComponent<vt::CapsuleCollider>().radius = 0.4f;
        go.AddComponent<vt::Rigidbody>().isKinematic = true;
        go.AddComponent<game::PlayerMovement>();
        player = &go;
        return go;
    }

    Enemy AddEnemy(vt::Vec3 at, game::EnemyState state, float searchRadius = 8, float friendRadius = 10) {
        Enemy e{};
        e.root = &w.Create("Enemy");
        e.root->tag = "Enemy";
        e.root->layer = ENEMY_LAYER;
        e.root->GetTransform().SetPosition(at);
        e.root->AddComponent<vt::CapsuleCollider>().radius = 0.4f;
        e.root->AddComponent<vt::Rigidbody>().isKinematic = true;
        e.agent = &e.root->AddComponent<vt::NavMeshAgent>();
        e.attention = &w.Create("Attention", &e.root->GetTransform());
        e.spotted = &w.Create("Spotted", &e.root->GetTransform());
        e.attention->SetActive(false);
        e.spotted->SetActive(false);
        vt::GameObject& model = w.Create("Model", &e.root->GetTransform());

        e.movement = &e.root->AddComponent<game::EnemyMovementSystem>();
        e.movement->State = state;
        e.movement->_agent = e.agent;
        e.movement->_enemyModel = &model.GetTransform();
        e.movement->_searchedLayer = SIGHT_MASK;
        e.movement->_indicatorAttention = e.attention;
        e.movement->_indicatorSpotted = e.spotted;

        e.search = &e.root->AddComponent<game::EnemySearchPlayer>();
        e.search->_searchedLayer = SIGHT_MASK;

        vt::SphereCollider& search = Zone(e, "SearchZone", searchRadius);
        e.searchZone = &search.GetGameObject().AddComponent<game::EnemySearchZone>();
        e.searchZone->_collider = &search;
        vt::SphereCollider& friends = Zone(e, "FriendZone", friendRadius);
        e.friendZone = &friends.GetGameObject().AddComponent<game::EnemyFriendZone>();
        e.friendZone->_collider = &friends;
        e.friendZone->_me = e.root;

        // Set up by the room controller, unarmoured.
        e.health = &e.root->AddComponent<game::EnemyHealthSystem>();
        e.health->SetArenaHealth(100, 0);
        // Last, as in content, where the hub finds every other part when it wakes.
        e.holder = &e.root->AddComponent<game::EnemySystemHolder>();
        e.holder->IsBoss = state == game::EnemyState::BossPatrol;
        return e;
    }

    // A point on the floor as a patrol end or path point, outside any enemy.
    vt::Transform& Point(vt::Vec3 at, vt::Transform* parent = nullptr) {
        vt::GameObject& go = w.Create("Point", parent);
        go.GetTransform().SetPosition(at);
        return go.GetTransform();
    }

    test::TestWorld w;
    vt::GameObject* player = nullptr;

private:
    vt::GameObject& Box(vt::Vec3 position, vt::Vec3 size, bool walkable) {
        vt::GameObject& go = w.Create(walkable ? "Floor" : "Wall");
        go.GetTransform().SetPosition(position);
        auto& source = go.AddComponent<vt::NavMeshSource>();
        source.size = size;
        source.walkable = walkable;
        return go;
    }

    vt::SphereCollider& Zone(Enemy& e, const char* name, float radius) {
        vt::GameObject& go = w.Create(name, &e.root->GetTransform());
        go.layer = TRIGGER_LAYER;
        auto& sphere = go.AddComponent<vt::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = radius;
        go.AddComponent<vt::Rigidbody>().isKinematic = true;
        return sphere;
    }
};

inline float Flat(vt::Vec3 a, vt::Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The agent is headed for the point (the mesh may lift a destination a hair above the floor).
inline bool HeadsFor(const Enemy& e, vt::Vec3 point) {
    return Flat(e.agent->Destination(), point) < 0.01f;
}

}  // namespace enemy_test
