// Trigger contacts after a step: the pairs that touch where they ended up, and the solid colliders a
// moving trigger passed through on its way (so a fast bullet never skips a wall between two steps).

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/trigger_tracker.h"

namespace vt {
namespace {

// Contact points closer than this count as touching (the manifold keeps points a little apart, too).
constexpr btScalar kTouchSlop = 1e-3f;

// Collects every solid collider a moving trigger passes through.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const ColliderProxy& self, std::vector<ColliderPair>& out) : self_(self), out_(out) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        ColliderProxy* hit =
            Resolve(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (hit && !hit->filter.trigger && (self_.filter.layers & hit->filter.collides) != 0) {
            out_.push_back(MakePair(*self_.collider, *hit->collider));
        }
        return m_closestHitFraction;  // unchanged: one object may hold several parts
    }

    const ColliderProxy& self_;
    std::vector<ColliderPair>& out_;
};

// A trigger on a body that moved since the last step sweeps from where it was to where it is.
bool Sweeps(const ColliderProxy& p) {
    return p.filter.trigger && p.placement.motion == Motion::Kinematic &&
           (p.pose.position - p.sweepFrom.position).SqrLength() > 1e-12f;
}

// Whether a moving shape may pass through another object's bounds on its way: its bounding sphere (which
// holds the shape in any rotation) swept along the straight path of its origin, against the bounds grown by
// the contact threshold. A cast that this misses cannot hit, so it need not run.
bool MayCross(const ColliderProxy& p, const btCollisionObject& other) {
    btVector3 low, high;
    other.getCollisionShape()->getAabb(other.getWorldTransform(), low, high);
    const btScalar grow = p.reach + gContactBreakingThreshold;
    low -= btVector3(grow, grow, grow);
    high += btVector3(grow, grow, grow);
    const btVector3 from = ToBullet(p.sweepFrom.position);
    const btVector3 way = ToBullet(p.pose.position) - from;
    btScalar enter = 0, leave = 1;  // the part of the way inside the grown bounds, by slabs
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(way[axis]) < 1e-9f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
            continue;
        }
        btScalar t0 = (low[axis] - from[axis]) / way[axis];
        btScalar t1 = (high[axis] - from[axis]) / way[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

void BulletScene::GatherTouching(std::vector<ColliderPair>& out) {
    out.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const SimObject* a = Tag(m->getBody0());
        const SimObject* b = Tag(m->getBody1());
        if (!a || !b || (!a->filter.trigger && !b->filter.trigger)) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchSlop) continue;
            ColliderProxy* ca = Resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* cb = Resolve(m->getBody1(), pt.m_index1);
            if (ca && cb && (ca->filter.layers & cb->filter.collides) != 0) {
                out.push_back(MakePair(*ca->collider, *cb->collider));
            }
        }
    }
    SortPairs(out);
}

void BulletScene::UpdateBounds() {
    // Replaces Bullet's pass: colliders are refreshed only when they moved (static ones at once, see Move),
    // and a moving trigger's bounds cover its whole way since the last step, so that the broad phase pairs
    // it with everything it passed; the narrow phase still judges only where it ends up.
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        SimObject* tag = Tag(o);
        if (tag->isBody) {
            if (o->isActive()) world_->updateSingleAabb(o);
            continue;
        }
        auto& p = *static_cast<ColliderProxy*>(tag);
        if (!Sweeps(p)) {
            // A collider that stayed where its bounds were last set keeps them: the broad phase then lets
            // it settle among the resting ones instead of searching its pairs again every step.
            if (p.boundsStale && o->isActive()) {
                world_->updateSingleAabb(o);
                p.boundsStale = false;
            }
            continue;
        }
        btVector3 low, high, endLow, endHigh;
        p.shape->getAabb(ToBullet(p.sweepFrom), low, high);
        p.shape->getAabb(ToBullet(p.pose), endLow, endHigh);
        low.setMin(endLow);
        high.setMax(endHigh);
        broadphase_->setAabb(o->getBroadphaseHandle(), low - margin, high + margin, dispatcher_.get());
        p.boundsStale = true;  // stretched over its way
    }
}

void BulletScene::GatherSwept(const std::vector<ColliderPair>& touching, const TriggerTracker& tracker,
                              std::vector<ColliderPair>& out) {
    out.clear();
    auto sweep = [&touching, &tracker, &out](btBroadphaseProxy* self, btBroadphaseProxy* other) {
        const SimObject* tag = Tag(self);
        if (tag->isBody || !Sweeps(*static_cast<const ColliderProxy*>(tag))) return;
        const auto& p = *static_cast<const ColliderProxy*>(tag);
        auto* object = static_cast<btCollisionObject*>(other->m_clientObject);
        // What a sweep finds changes nothing for a pair inside since the last step or touching now (a body's
        // parts are pairs of their own: its sweep always runs).
        const SimObject* target = Tag(other);
        if (!target->isBody) {
            const ColliderPair pair =
                MakePair(*p.collider, *static_cast<const ColliderProxy*>(target)->collider);
            if (std::binary_search(touching.begin(), touching.end(), pair) || tracker.Inside(pair)) return;
        }
        if (!MayCross(p, *object)) return;
        SweepCallback hits(p, out);
        btCollisionWorld::objectQuerySingle(p.shape.get(), ToBullet(p.sweepFrom), ToBullet(p.pose), object,
                                            object->getCollisionShape(), object->getWorldTransform(), hits,
                                            0);
    };
    // Only the broad-phase pairs of moving triggers can have been crossed (see UpdateBounds).
    btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        sweep(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        sweep(pairs[i].m_pProxy1, pairs[i].m_pProxy0);
    }
    SortPairs(out);
}

}  // namespace vt
