/*
 * Answers ray and sphere queries in two stages: Bullet's broad phase or ray test finds candidates,
 * then the callbacks filter them by layer and test the exact shape. Hits on a compound body are
 * traced back to the collider that forms the part. Lists are sorted at the end, so their order
 * doesn't depend on how Bullet reports them.
 */
#include "platform/physics/scene_query.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace vt {
namespace {

// Rays longer than this are cut short: an "infinite" ray must still have an end for Bullet.
constexpr float kMaxRay = 1e5f;

// A dynamic body's filter joins the layers of all its parts, so passing the mask as a body proves
// nothing about one part. Each collider is checked again by this.
bool InMask(const ColliderProxy& p, uint32_t mask) {
    return (p.filter.layers & mask) != 0;
}

// Turns Bullet's ray reports into hits: the nearest one, or all of them.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(Vec3 origin, Vec3 direction, float length, uint32_t mask, std::vector<RaycastHit>* all)
        : origin_(origin), direction_(direction), length_(length), mask_(mask), all_(all) {}

    // Replaces Bullet's own group and mask check, and drops objects without a tag before any shape
    // is tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const SimObject* tag = Tag(proxy);
        return tag && (tag->filter.layers & mask_) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Returning the current fraction for a rejected collider leaves the ray as long as it was,
        // so colliders behind it can still be hit.
        const ColliderProxy* p =
            Resolve(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // A ray that starts inside a collider does not hit it, as in common engines.
        if (!p || !InMask(*p, mask_) || p->dims.Contains(p->pose.ToLocal(origin_)))
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 unit ray is a distance of 10.
        // The direction is a unit vector, so the same number also gives the point.
        const float distance = static_cast<float>(r.m_hitFraction) * length_;
        RaycastHit hit{p->collider, &p->collider->GetGameObject(), origin_ + direction_ * distance,
                       FromBullet(n).Normalized(), distance};
        if (all_) {
            // The fraction is never lowered in this mode, so the ray keeps its full length and
            // farther hits are reported too.
            all_->push_back(hit);
            return m_closestHitFraction;
        }
        best = hit;
        // hasHit() looks at this member, and the override has to set it itself. Lowering the
        // fraction then cuts the ray, so that later reports can only be nearer.
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    Vec3 origin_, direction_;
    float length_;
    uint32_t mask_;
    std::vector<RaycastHit>* all_;
    RaycastHit best;
};

struct OverlapCallback final : btBroadphaseAabbCallback {
    OverlapCallback(Vec3 center, float radius, uint32_t mask, std::vector<Collider*>& out)
        : center_(center), radius_(radius), mask_(mask), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const SimObject* tag = Tag(proxy);
        if (!tag || (tag->filter.layers & mask_) == 0) return true;
        if (!tag->isBody) {
            Test(*static_cast<const ColliderProxy*>(tag));
            return true;
        }
        // The broad phase knows a compound by its overall bounds, which may reach the sphere when
        // no part does, so each part is tested by itself.
        for (const ColliderProxy* part : static_cast<const BodyProxy*>(tag)->parts) Test(*part);
        return true;
    }

    void Test(const ColliderProxy& p) {
        if (InMask(p, mask_) && p.dims.OverlapsSphere(p.pose.ToLocal(center_), radius_))
            out_.push_back(p.collider);
    }

    Vec3 center_;
    float radius_;
    uint32_t mask_;
    std::vector<Collider*>& out_;
};

// Fails for a direction that has no length once normalized and for a zero, negative or NaN
// distance. An infinite distance becomes kMaxRay, and the length of the given direction has no
// effect on the reach.
bool RayOf(Vec3 direction, float maxDistance, Vec3& unit, float& length) {
    unit = direction.Normalized();
    length = std::min(maxDistance, kMaxRay);
    return unit.SqrLength() > 0 && length > 0;
}

}  // namespace

bool SceneQuery::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                         RaycastHit& hit) {
    Vec3 unit;
    float length;
    if (!RayOf(direction, maxDistance, unit, length)) return false;
    RayCallback ray(origin, unit, length, layerMask, nullptr);
    scene_.Bullet().rayTest(ToBullet(origin), ToBullet(origin + unit * length), ray);
    // On a miss the caller's hit is left as it was.
    if (!ray.hasHit()) return false;
    hit = ray.best;
    return true;
}

int SceneQuery::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           std::vector<RaycastHit>& out) {
    // Cleared before the checks, so that an invalid ray returns an empty list and not the previous
    // results.
    out.clear();
    Vec3 unit;
    float length;
    if (!RayOf(direction, maxDistance, unit, length)) return 0;
    RayCallback ray(origin, unit, length, layerMask, &out);
    scene_.Bullet().rayTest(ToBullet(origin), ToBullet(origin + unit * length), ray);
    // Equal distances fall back to the order key, which keeps the result repeatable.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : OrderKey(*a.collider) < OrderKey(*b.collider);
    });
    return static_cast<int>(out.size());
}

int SceneQuery::OverlapSphere(Vec3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out) {
    out.clear();
    // Written this way round to refuse NaN along with negative radii. A radius of 0 is allowed and
    // finds the shapes that hold or touch the point.
    if (!(radius >= 0)) return 0;
    OverlapCallback overlap(center, radius, layerMask, out);
    const btVector3 r(radius, radius, radius);
    // The box around the sphere is only a first sieve. For radius 1, a point at (0.9, 0.9, 0.9)
    // from the center lies in the box but about 1.56 away; the exact test in the callback turns it
    // down.
    scene_.Bullet().getBroadphase()->aabbTest(ToBullet(center) - r, ToBullet(center) + r, overlap);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return OrderKey(*a) < OrderKey(*b); });
    return static_cast<int>(out.size());
}

}  // namespace vt
