#pragma once
// Private to the physics folder: ray casts and overlap tests against a BulletScene.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace vt {

class BulletScene;
class Collider;
struct RaycastHit;

class SceneQuery {
public:
    explicit SceneQuery(BulletScene& scene) : scene_(scene) {}

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit);
    int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                   std::vector<RaycastHit>& out);
    int OverlapSphere(Vec3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out);

private:
    BulletScene& scene_;
};

}  // namespace vt
