#pragma once
// Private to the physics folder: the Bullet world of one scene and the mirror of its colliders and bodies.
// Proxies are pooled: a collider keeps its proxy (shape and Bullet object) while it comes and goes, and a
// destroyed collider's proxy serves the next one, so pooled objects cost no allocation when reused.

#include <memory>
#include <vector>

#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_proxy.h"
#include "platform/physics/trigger_tracker.h"

namespace vt {

class BulletScene {
public:
    explicit BulletScene(const LayerMatrix& layers);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    ColliderProxy& Bind(Collider& collider);
    void Unbind(ColliderProxy& proxy);
    void Activate(ColliderProxy& proxy);
    void Deactivate(ColliderProxy& proxy);

    BodyProxy& Bind(Rigidbody& body);
    void Unbind(BodyProxy& proxy);
    void Activate(BodyProxy& proxy);
    // `reattach`: move its colliders to whatever holds them now (false while the world is torn down).
    void Deactivate(BodyProxy& proxy, bool reattach);

    void SetGravity(Vec3 gravity);
    // Takes every pose, shape, layer and body setting from the components.
    void Sync();
    // Bounding boxes of moved objects, for queries between steps.
    void RefreshBounds();
    // Steps the simulation and writes dynamic poses and all velocities back.
    void Step(float dt);
    // After a step: trigger pairs touching now, and pairs a moving trigger swept through since the last step
    // (but for those touching now or inside before, which need no sweep).
    void GatherTouching(std::vector<ColliderPair>& out);
    void GatherSwept(const std::vector<ColliderPair>& touching, const TriggerTracker& tracker,
                     std::vector<ColliderPair>& out);
    void EndStep();

    btDiscreteDynamicsWorld& Bullet() { return *world_; }
    // Both for the world's teardown.
    const std::vector<std::unique_ptr<ColliderProxy>>& ColliderPool() const { return colliderPool_; }
    const std::vector<std::unique_ptr<BodyProxy>>& BodyPool() const { return bodyPool_; }

private:
    friend class SweptWorld;
    void UpdateBounds();
    Placement Want(const Collider& collider) const;
    void SyncCollider(ColliderProxy& proxy);
    void SyncBody(BodyProxy& proxy);
    void SyncDynamic(BodyProxy& proxy);
    void Place(ColliderProxy& proxy, const Placement& where, const Pose& pose);
    void Unplace(ColliderProxy& proxy);
    void Move(ColliderProxy& proxy, const Pose& pose);
    void MakeShape(ColliderProxy& proxy, const ColliderShape& dims);
    void EnsureDynamic(BodyProxy& proxy);
    void Rebuild(BodyProxy& proxy);
    void WriteBack(BodyProxy& proxy, float dt);

    const LayerMatrix& layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btEmptyShape> empty_;  // the shape of a dynamic body without solid parts

    // Declared after the world: destroyed before it.
    std::vector<std::unique_ptr<ColliderProxy>> colliderPool_;
    std::vector<ColliderProxy*> freeColliders_;
    std::vector<ColliderProxy*> colliders_;  // active
    std::vector<std::unique_ptr<BodyProxy>> bodyPool_;
    std::vector<BodyProxy*> freeBodies_;
    std::vector<BodyProxy*> bodies_;  // active
};

}  // namespace vt
