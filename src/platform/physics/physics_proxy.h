#pragma once
// Private to the physics folder: what each collider and body is on the Bullet side.
//
// A collider has a Bullet object of its own (static when it has no body, kinematic when it follows a body),
// except a solid collider of a dynamic body, which is a part of the body's compound shape. Triggers always
// have their own object, so that a dynamic body's triggers never push anything.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider_shape.h"
#include "platform/physics/pose.h"

namespace vt {

class Collider;
class Rigidbody;
struct BodyProxy;

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// What the pair filter knows of one Bullet object.
struct FilterInfo {
    uint32_t layers = 0;    // layer bits of its collider (of all parts, for a dynamic body)
    uint32_t collides = 0;  // the layers those collide with
    Motion motion = Motion::Static;
    bool trigger = false;
    const BodyProxy* body = nullptr;
};

// Behind the user pointer of every Bullet object of the scene.
struct SimObject {
    FilterInfo filter;
    bool isBody = false;
};

enum class Slot : uint8_t { None, Own, Part };

struct Placement {
    Slot slot = Slot::None;
    BodyProxy* body = nullptr;
    Motion motion = Motion::Static;  // of its own object
    bool trigger = false;
    int layer = 0;
    constexpr bool operator==(const Placement&) const = default;
};

struct ColliderProxy : SimObject {
    Collider* collider = nullptr;
    Placement placement;
    ColliderShape dims;
    std::unique_ptr<btConvexShape> shape;
    float reach = 0;                      // from the shape's origin to the farthest point it may cover
    std::unique_ptr<btRigidBody> object;  // made on first use and kept for reuse
    Pose pose;                            // world pose as the simulation has it
    Pose local;                           // as a part: relative to its body
    Pose sweepFrom;                       // pose at the last step: where a moving trigger's sweep starts
    size_t index = 0;                     // in the scene's list of active colliders
    bool boundsStale = true;              // its broad-phase bounds are not yet those of its pose
};

struct BodySettings {
    float mass = 1;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0;
    bool freezeRotation = false;
    constexpr bool operator==(const BodySettings&) const = default;
};

struct BodyProxy : SimObject {
    Rigidbody* body = nullptr;
    bool active = false;
    Motion motion = Motion::Dynamic;
    BodySettings settings;
    std::unique_ptr<btRigidBody> object;  // dynamic bodies only
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> parts;  // in the compound's child order
    bool dirty = true;                  // parts or settings changed: rebuild before the next step
    bool inWorld = false;
    Pose pose;  // the object's pose as the simulation has it (a kinematic body's: at the last step)
    Vec3 velocity, angularVelocity;  // as last read back
    size_t index = 0;                // in the scene's list of active bodies
};

inline SimObject* Tag(const btCollisionObject* object) {
    return static_cast<SimObject*>(object->getUserPointer());
}
inline SimObject* Tag(const btBroadphaseProxy* proxy) {
    return Tag(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The collider behind a Bullet object, given the compound part index Bullet reports (-1 when none).
inline ColliderProxy* Resolve(const btCollisionObject* object, int part) {
    SimObject* tag = Tag(object);
    if (!tag) return nullptr;
    if (!tag->isBody) return static_cast<ColliderProxy*>(tag);
    auto* body = static_cast<BodyProxy*>(tag);
    return part >= 0 && static_cast<size_t>(part) < body->parts.size()
               ? body->parts[static_cast<size_t>(part)]
               : nullptr;
}

}  // namespace vt
