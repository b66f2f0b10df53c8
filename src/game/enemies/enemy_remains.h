#pragma once
// What a hit enemy leaves in the room: armour and helmet pieces thrown off the body, pooled hit
// effects, and the money and experience pickups of a kill. The host component runs the motions.

#include <cstdint>

#include "platform/core/math.h"

namespace vt {
class Component;
class GameObject;
class Transform;
}  // namespace vt

namespace game {

// How a piece flies off: sideways up to 6 either way, `upSpeed` upwards, backwards up to 4 and
// forwards up to `maxForward`, spinning; it disappears after `hideAfter` seconds.
struct PieceThrow {
    float upSpeed;
    float maxForward;
    float hideAfter;
};

inline constexpr PieceThrow ARMOR_PIECE_THROW{6, 6, 3};
inline constexpr PieceThrow HELMET_PART_THROW{2, 4, 2.6f};
inline constexpr float PICKUP_DROP_HEIGHT = 0.8f;

// Lets the piece fall free into `container` (the room's, or the scene root).
void ThrowOffPiece(vt::Component& host, vt::GameObject& piece, vt::Transform* container,
                   const PieceThrow& how);
// A pooled effect at `position`, facing `faceToward` when there is one, back in the pool after `lifetime`.
void SpawnHitEffect(vt::Component& host, const vt::GameObject* prefab, vt::Vec3 position,
                    const vt::Transform* faceToward, float lifetime);
// `count` pooled pickups at drop height below `at`, each turned at random and sliding a little way off.
void DropPickups(vt::Component& host, const vt::GameObject* prefab, int32_t count, vt::Vec3 at);

}  // namespace game
