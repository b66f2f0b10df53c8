/*
 * Breaks an object part by part, using lists that share one index: colliders, bodies, start
 * positions and destroyed flags. Start sizes the positions and flags from _partsCols, so the
 * colliders decide how many parts there are. A bullet first passes the distance test, then
 * BreakAround marks and launches the parts in reach, and last the object's own collider goes off
 * if none is left. Flags only turn from false to true, so a part is launched once.
 */
#include "game/props/destroyable_object.h"

#include <cmath>

#include "game/motion/quarn_library.h"
#include "game/player/player_shot_system.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_setting.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"

namespace game {

namespace {

// Every part needs its body and its collider: a part with only one of them could never break.
void CheckParts(const DestroyableObject& object, vt::LoadContext& ctx) {
    if (object._partsBody.size() != object._partsCols.size())
        ctx.Error("_partsBody and _partsCols must list the same parts (one body and one collider each)");
}

}  // namespace

VT_REFLECT(DestroyableObject) {
    type.Field("_partsBody", &DestroyableObject::_partsBody)
        .Field("_partsCols", &DestroyableObject::_partsCols);
    type.Check(&CheckParts);
}

vt::Vec3 DestroyableObject::PartVelocity(vt::Vec3 part, vt::Vec3 bullet) {
    const vt::Vec3 away = part - bullet;
    // For a part 1 to the side, 0.5 above and 2 further along z, the result is (5, 2.5 + 2, 10 +
    // 12) = (5, 4.5, 22).
    return away * PUSH + vt::Vec3{0, LIFT, PUSH_ON * away.z};
}

void DestroyableObject::Start() {
    _partsPositions.clear();
    _partsDestroyed.assign(_partsCols.size(), false);
    // An empty reference still adds an entry, which keeps the indices of all lists in step.
    for (const vt::Ref<vt::Collider>& part : _partsCols)
        _partsPositions.push_back(part ? part->GetTransform().Position() : vt::Vec3{});
}

void DestroyableObject::OnTriggerEnter(vt::Collider& other) {
    vt::GameObject& bullet = other.GetGameObject();
    if (!bullet.CompareTag("Bullet") && !bullet.CompareTag("EnemyBullet")) return;
    // Already swallowed by a wall in the same step.
    if (!bullet.ActiveInHierarchy()) return;
    const vt::Vec3 at = bullet.GetTransform().Position();
    if (TooFarFromPlayer(at)) {
        GetWorld().System<vt::ObjectPool>().Return(bullet);
        return;
    }
    // BreakAround must run first, because it sets the flags AnyIntact reads. An object without
    // parts never breaks any, so its collider stays on.
    if (BreakAround(at) && !AnyIntact()) {
        if (auto* own = GetComponent<vt::Collider>()) own->SetEnabled(false);
    }
}

bool DestroyableObject::TooFarFromPlayer(vt::Vec3 bullet) const {
    const PlayerShotSystem* player = PlayerShotSystem::Instance(GetWorld());
    const Weapon* weapon = player ? player->MyWeapon.Get() : nullptr;
    if (!weapon) return false;  // nobody to measure from: every bullet counts
    // With a search distance of 10 the reach is 12, and a bullet at exactly 12 already counts as
    // too far.
    const float reach = REACH_SHARE * weapon->ActiveWeaponSetting().SearchDistance;
    return (bullet - player->GetTransform().Position()).Length() >= reach;
}

bool DestroyableObject::BreakAround(vt::Vec3 bullet) {
    GetGameObject().layer = 0;  // no longer cover: the default layer
    bool broke = false;
    for (size_t i = 0; i < _partsPositions.size(); ++i) {
        // Only x is compared: a bullet at x = 3 breaks intact parts from x = 1 to x = 5, whatever
        // their height or depth.
        if (_partsDestroyed[i] || std::fabs(_partsPositions[i].x - bullet.x) > BREAK_REACH) continue;
        BreakPart(i, bullet);
        broke = true;
    }
    return broke;
}

void DestroyableObject::BreakPart(size_t part, vt::Vec3 bullet) {
    _partsDestroyed[part] = true;
    if (vt::Collider* collider = _partsCols[part].Get()) collider->SetEnabled(true);
    vt::Rigidbody* body = part < _partsBody.size() ? _partsBody[part].Get() : nullptr;
    // A part without a body still counts as destroyed; it just does not fly.
    if (!body) return;
    // The body has to leave kinematic mode for physics to carry it with the velocities set below.
    body->isKinematic = false;
    body->useGravity = true;
    body->velocity = PartVelocity(_partsPositions[part], bullet);
    vt::Random& rng = GetWorld().Rng();
    const float spinX = rng.Range(-SPIN, SPIN);
    body->angularVelocity = {spinX, SPIN, rng.Range(-SPIN, SPIN)};
    vt::GameObject& piece = body->GetGameObject();
    // The sinking waits 4 seconds and takes 5, so it ends at 9, a second before the piece is
    // switched off at 10.
    StartRoutine(QuarnLibrary::HideDetailWithDelay(piece, -SINK_DEPTH, SINK_TIME, SINK_DELAY));
    StartRoutine(QuarnLibrary::Deactivate(piece, PART_LIFETIME));
}

bool DestroyableObject::AnyIntact() const {
    for (bool destroyed : _partsDestroyed) {
        if (!destroyed) return true;
    }
    return false;
}

}  // namespace game
