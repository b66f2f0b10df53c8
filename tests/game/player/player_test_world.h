#pragma once
// A soldier built in code for the player tests: a dynamic body without gravity on the "Player" layer,
// the visible model, the walking pointer, the target marker and the finish arrow; and the room
// controller when a test needs the room's kind or its ability modifiers.

#include "game/level/game_manager.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_movement.h"
#include "game/player/player_search_sphere.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/sprite_renderer.h"
#include "support/test_world.h"

namespace game::test_player {

inline constexpr int PLAYER_LAYER = 1;
inline constexpr int ENEMY_LAYER = 2;
inline constexpr int WALL_LAYER = 5;

struct Soldier {
    PlayerMovement* movement = nullptr;
    vt::Rigidbody* body = nullptr;
    vt::Transform* model = nullptr;
    vt::Transform* pointer = nullptr;
    vt::Transform* targetPointer = nullptr;
    vt::Transform* arrow = nullptr;
};

// Fields are set before the movement wakes, as content would fill them.
inline Soldier MakeSoldier(test::TestWorld& w, vt::Vec3 position = {}) {
    Soldier s;
    vt::GameObject& player = w.Create("Player");
    player.tag = "Player";
    player.layer = PLAYER_LAYER;
    player.GetTransform().SetPosition(position);
    s.model = &w.Create("Model", &player.GetTransform()).GetTransform();
    s.pointer = &w.Create("PlayerPointer").GetTransform();
    s.targetPointer = &w.Create("TargetPointer").GetTransform();
    s.targetPointer->SetLocalScale({2, 1, 2});
    vt::GameObject& arrow = w.Create("FinishArrow", &player.GetTransform());
    arrow.SetActive(false);
    s.arrow = &arrow.GetTransform();

    w->BeginBatch();
    player.AddComponent<vt::CapsuleCollider>();
    s.body = &player.AddComponent<vt::Rigidbody>();
    s.body->useGravity = false;
    s.body->freezeRotation = true;
    s.movement = &player.AddComponent<PlayerMovement>();
    s.movement->_playerModel = s.model;
    s.movement->_playerPointer = s.pointer;
    s.movement->_targetPointer = s.targetPointer;
    s.movement->_finishArrow = s.arrow;
    s.movement->_movementSpeed = 250;
    w->EndBatch({&player});
    return s;
}

inline GameManager& MakeRoom(test::TestWorld& w, GameState state = GameState::Default) {
    GameManager& room = w.Create("GameManager").AddComponent<GameManager>();
    room.State = state;
    return room;
}

struct Search {
    PlayerSearchSphere* sphere = nullptr;
    vt::SphereCollider* collider = nullptr;
    vt::SpriteRenderer* circle = nullptr;
    PlayerEnemiesSearcher* searcher = nullptr;
};

// The search sphere (radius 1, scaled to `range`) on a child of the soldier's body, so it moves with the
// body, and the searcher on the body, seeing enemies and walls.
inline Search AddSearch(test::TestWorld& w, Soldier& soldier, float range = 15) {
    Search s;
    vt::GameObject& player = soldier.movement->GetGameObject();
    vt::GameObject& sphere = w.Create("SearchSphere", &player.GetTransform());
    vt::GameObject& circle = w.Create("SearchCircle", &player.GetTransform());
    w->BeginBatch();
    s.collider = &sphere.AddComponent<vt::SphereCollider>();
    s.collider->isTrigger = true;
    s.collider->radius = 1;
    s.circle = &circle.AddComponent<vt::SpriteRenderer>();
    s.sphere = &sphere.AddComponent<PlayerSearchSphere>();
    s.sphere->_searchCollider = s.collider;
    s.sphere->_searchSprite = s.circle;
    s.searcher = &player.AddComponent<PlayerEnemiesSearcher>();
    s.searcher->_searchedLayer = vt::LayerMask({ENEMY_LAYER, WALL_LAYER});
    s.searcher->_searchDelay = 0.1f;
    w->EndBatch({&player});
    s.sphere->SetSphereSize(range);
    return s;
}

// A solid box: an enemy tagged "Enemy" on the enemy layer, or a wall.
inline vt::GameObject& AddBox(test::TestWorld& w, const std::string& name, vt::Vec3 at, bool enemy,
                              vt::Vec3 size = {1, 2, 1}) {
    vt::GameObject& go = w.Create(name);
    go.layer = enemy ? ENEMY_LAYER : WALL_LAYER;
    if (enemy) go.tag = "Enemy";
    go.GetTransform().SetPosition(at);
    go.AddComponent<vt::BoxCollider>().size = size;
    return go;
}

}  // namespace game::test_player
