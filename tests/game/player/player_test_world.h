#pragma once
// A soldier built in code for the player tests: a dynamic body without gravity on the "Player" layer,
// the visible model, the walking pointer, the target marker and the finish arrow; and the room
// controller when a test needs the room's kind or its ability modifiers.

#include "game/level/game_manager.h"
#include "game/player/player_movement.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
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

}  // namespace game::test_player
