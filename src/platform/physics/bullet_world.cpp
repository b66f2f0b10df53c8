#include "platform/physics/bullet_world.h"

#include <algorithm>
#include <array>

#include "platform/physics/bullet_scene.h"
#include "platform/physics/physics_proxy.h"

namespace vt {
namespace {

// The dispatcher, with room for one pair's manifolds that is reused, not allocated, every time.
struct SceneDispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    btManifoldArray manifolds;
};

// Whether two shapes can have a contact point: their bounds (which hold their margins) come within the
// contact threshold of each other, with as much again to spare for rounding.
bool InReach(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 lowA, highA, lowB, highB;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), lowA, highA);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), lowB, highB);
    const btScalar reach = 2 * gContactBreakingThreshold;
    for (int axis = 0; axis < 3; ++axis) {
        if (lowA[axis] - highB[axis] > reach || lowB[axis] - highA[axis] > reach) return false;
    }
    return true;
}

// Whether a collider is where it was at the last step.
bool Resting(const btCollisionObject& o) {
    const auto& p = *static_cast<const ColliderProxy*>(Tag(&o));
    return p.pose == p.sweepFrom;
}

// The broad phase pairs a moving trigger with everything along its way, but a contact needs the two to
// end up close. Out of reach, the narrow phase would find no point and only drop the stale ones, so that
// is all that is done: the same manifolds as before, without the search. Two colliders that have not moved
// since the last step keep the manifolds they have: the search would find the same points again. (Bodies
// are compounds, whose manifolds belong to their parts: those always go through Bullet; so does a pair's
// first meeting, which makes its manifold.)
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (pair.m_algorithm && !Tag(a)->isBody && !Tag(b)->isBody) {
        if (Resting(*a) && Resting(*b)) return;
        if (!InReach(*a, *b)) {
            btManifoldArray& manifolds = static_cast<SceneDispatcher&>(dispatcher).manifolds;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) {
                btPersistentManifold* m = manifolds[i];
                m->refreshContactPoints(m->getBody0()->getWorldTransform(),
                                        m->getBody1()->getWorldTransform());
            }
            return;
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The solver's order of contact manifolds (see SweptWorld::solveConstraints).
std::array<int, 4> ManifoldKey(const btPersistentManifold& m) {
    int a = m.getBody0()->getBroadphaseHandle()->m_uniqueId;
    int b = m.getBody1()->getBroadphaseHandle()->m_uniqueId;
    int partA = m.getNumContacts() ? m.getContactPoint(0).m_index0 : -1;
    int partB = m.getNumContacts() ? m.getContactPoint(0).m_index1 : -1;
    if (a > b) {
        std::swap(a, b);
        std::swap(partA, partB);
    }
    return {a, b, partA, partB};
}

}  // namespace

std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration& config) {
    auto dispatcher = std::make_unique<SceneDispatcher>(&config);
    dispatcher->setNearCallback(NearCallback);
    return dispatcher;
}

SweptWorld::SweptWorld(BulletScene& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), scene_(scene) {}

void SweptWorld::updateAabbs() {
    scene_.UpdateBounds();
}

// Contacts reach the solver in an order of their own rather than the order in which the broad phase
// happened to find the pairs, so that how pairs are found (and what else came and went) never changes how
// bodies move: by the two objects, then by the parts that touch (the only manifolds that can share a pair of
// objects are a compound's, one per part; empty ones give the solver nothing). Only the manifolds that
// need a response reach the solver (the island manager takes no others), so only those are sorted, in
// front; the rest (triggers' and kinematic ones', most of a busy room's) stay behind them as they are.
void SweptWorld::solveConstraints(btContactSolverInfo& info) {
    auto& dispatcher = static_cast<btCollisionDispatcher&>(*getDispatcher());
    btPersistentManifold** manifolds = dispatcher.getInternalManifoldPointer();
    const int count = dispatcher.getNumManifolds();
    btPersistentManifold** solved =
        std::partition(manifolds, manifolds + count, [&dispatcher](const btPersistentManifold* m) {
            return dispatcher.needsResponse(m->getBody0(), m->getBody1());
        });
    std::sort(manifolds, solved, [](const btPersistentManifold* a, const btPersistentManifold* b) {
        return ManifoldKey(*a) < ManifoldKey(*b);
    });
    for (int i = 0; i < count; ++i) manifolds[i]->m_index1a = i;  // where Bullet looks for it on release
    btDiscreteDynamicsWorld::solveConstraints(info);
}

}  // namespace vt
