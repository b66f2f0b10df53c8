/*
 * Takes bullets out of play when they touch the wall and marks the spot. The load check reports a
 * wall whose material has no template, and TakeBullet tests again at run time, so such a wall
 * still stops bullets and merely leaves no hole.
 */
#include "game/props/solid_wall.h"

#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"

namespace game {

namespace {

// A wall that leaves holes needs the template of its own material.
void CheckDecal(const SolidWall& wall, vt::LoadContext& ctx) {
    const auto type = static_cast<size_t>(wall._type);
    // _type is used as an index: Stone is 2, so a list of two templates fails the check. A
    // negative value turns into a huge size_t and fails too.
    if (wall._useDecal && (type >= wall._decals.size() || !wall._decals[type]))
        ctx.Error("_decals has no template for the wall's _type: add one, or set _useDecal false");
}

}  // namespace

VT_REFLECT(SolidWall) {
    type.Field("_type", &SolidWall::_type)
        .Field("_decals", &SolidWall::_decals)
        .Field("_useDecal", &SolidWall::_useDecal);
    type.Check(&CheckDecal);
}

void SolidWall::OnTriggerEnter(vt::Collider& other) {
    vt::GameObject& object = other.GetGameObject();
    if (object.CompareTag("Bullet") || object.CompareTag("EnemyBullet")) TakeBullet(object);
}

void SolidWall::TakeBullet(vt::GameObject& bullet) {
    // A bullet that crossed two walls in one step was already swallowed by the first.
    if (!bullet.ActiveInHierarchy()) return;
    vt::ObjectPool& pool = GetWorld().System<vt::ObjectPool>();
    const auto type = static_cast<size_t>(_type);
    const vt::GameObject* decal = type < _decals.size() ? _decals[type].Get() : nullptr;
    if (_useDecal && decal) {
        const vt::Transform& t = bullet.GetTransform();
        vt::Vec3 at = t.Position();
        // Only the height varies: a bullet at y = 1.2 leaves its hole between 0.7 and 1.7.
        at.y += GetWorld().Rng().Range(-DECAL_HEIGHT_SPREAD, DECAL_HEIGHT_SPREAD);
        pool.Return(pool.Spawn(*decal, at, t.Rotation()), DECAL_LIFETIME);
    }
    // Comes last because the hole takes its position and rotation from the bullet, and stands
    // outside the condition so that walls without holes stop bullets too.
    pool.Return(bullet);
}

}  // namespace game
