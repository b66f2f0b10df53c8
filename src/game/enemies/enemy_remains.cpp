/*
 * Sends armour pieces, hit effects and pickups into the room through free functions that keep no
 * state of their own. Random numbers come from the world's generator and pooled objects from its
 * object pool. The pickup slide and the delayed hiding of a piece run as routines on the host
 * component.
 */
#include "game/enemies/enemy_remains.h"

#include "game/motion/quarn_library.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"

namespace game {

void ThrowOffPiece(vt::Component& host, vt::GameObject& piece, vt::Transform* container,
                   const PieceThrow& how) {
    vt::Random& rng = host.GetWorld().Rng();
    // Braced initialisers are evaluated left to right, so the draws keep a fixed order: velocity x
    // and z, then spin x and z.
    const vt::Vec3 velocity{rng.Range(-6.0f, 6.0f), how.upSpeed, rng.Range(-4.0f, how.maxForward)};
    const vt::Vec3 spin{rng.Range(-4.0f, 4.0f), 4, rng.Range(-4.0f, 4.0f)};
    piece.GetTransform().SetParent(container);
    if (auto* collider = piece.GetComponent<vt::Collider>()) collider->SetEnabled(true);
    if (auto* body = piece.GetComponent<vt::Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
        body->velocity = velocity;
        body->angularVelocity = spin;
    }
    // Started even when the piece has neither collider nor rigidbody, so such a piece still
    // disappears on time.
    host.StartRoutine(QuarnLibrary::Deactivate(piece, how.hideAfter));
}

void SpawnHitEffect(vt::Component& host, const vt::GameObject* prefab, vt::Vec3 position,
                    const vt::Transform* faceToward, float lifetime) {
    if (!prefab) return;
    auto& pool = host.GetWorld().System<vt::ObjectPool>();
    vt::GameObject& effect = pool.Spawn(*prefab, position, vt::Quat::Identity());
    if (faceToward) effect.GetTransform().LookAt(faceToward->Position());
    pool.Return(effect, lifetime);
}

void DropPickups(vt::Component& host, const vt::GameObject* prefab, int32_t count, vt::Vec3 at) {
    if (!prefab) return;
    auto& pool = host.GetWorld().System<vt::ObjectPool>();
    vt::Random& rng = host.GetWorld().Rng();
    for (int32_t i = 0; i < count; ++i) {
        const auto heading = static_cast<float>(rng.Range(0, 360));
        // The height of `at` is ignored: a kill at y = 2 still drops its pickups at
        // PICKUP_DROP_HEIGHT.
        vt::GameObject& pickup =
            pool.Spawn(*prefab, {at.x, PICKUP_DROP_HEIGHT, at.z}, vt::Quat::Euler(0, heading, 0));
        const float time = rng.Range(0.2f, 0.4f);
        const vt::Vec3 offset{rng.Range(-2.0f, 2.0f), 0, rng.Range(-2.0f, 2.0f)};
        vt::Transform& t = pickup.GetTransform();
        // The offset has no y part, so the pickup slides level, at most about 2.8 units away when
        // both axes draw their limit.
        host.StartRoutine(QuarnLibrary::LinearMovementWithDelay(t, t.Position() + offset, time, 0));
    }
}

}  // namespace game
