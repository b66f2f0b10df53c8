/*
 * Converts component by component, keeping the order x, y, z, w for quaternions. The casts to
 * float keep the way back valid when Bullet is built with double precision.
 */
#pragma once
// Private to the physics folder: conversions between the engine's vectors and Bullet's.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/pose.h"

namespace vt {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Pose& p) {
    return btTransform(ToBullet(p.rotation), ToBullet(p.position));
}

inline Vec3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Pose FromBullet(const btTransform& t) {
    // A btTransform stores a matrix, so the quaternion is worked out anew and may come back with
    // its sign flipped.
    btQuaternion q = t.getRotation();
    return {FromBullet(t.getOrigin()), Quat{static_cast<float>(q.x()), static_cast<float>(q.y()),
                                            static_cast<float>(q.z()), static_cast<float>(q.w())}};
}

}  // namespace vt
