#pragma once
// The physics world of a scene (Bullet inside): colliders and bodies register here while they are active.
// Each fixed step: bodies and colliders take their transforms' poses, the simulation steps, dynamic bodies
// write their poses back; then the trigger events of the step go out (see trigger_tracker.h). Queries see
// the world as of the last step (or the last SyncTransforms).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/trigger_tracker.h"

namespace vt {

class Collider;
class Rigidbody;
class BulletScene;
class SceneQuery;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void AfterFixedStep() override;

    // The nearest collider on the ray among the layers in the mask, triggers included. A collider that holds
    // the origin is not hit.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit);
    // Every collider on the ray, nearest first; returns the count.
    int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                   std::vector<RaycastHit>& out);
    // Colliders touching the sphere, ordered by id; returns the count.
    int OverlapSphere(Vec3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out);

    bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }
    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);
    // Brings the world up to the transforms now, for queries made before the next step.
    void SyncTransforms();

private:
    // Colliders and bodies report as they come and go.
    friend class Collider;
    friend class Rigidbody;
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, LeaveNotice notice);
    void ReleaseCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // `reattach`: its colliders move on to what holds them now (not while the world is torn down).
    void ReleaseBody(Rigidbody& body, bool reattach);
    void LoadLayers(World& world);

    LayerMatrix layers_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<BulletScene> scene_;
    std::unique_ptr<SceneQuery> query_;
    TriggerTracker triggers_;
    std::vector<ColliderPair> touching_;  // reused every step
    std::vector<ColliderPair> swept_;
};

}  // namespace vt
