/*
 * Mirrors the engine's rigidbodies and colliders into a Bullet world and brings the results back.
 * Sync reads transforms and settings into pooled proxies, Step advances Bullet and writes poses
 * and velocities to the components, and EndStep starts the next sweep. A solid collider on a
 * dynamic body becomes a child of that body's compound; other colliders get a Bullet object of
 * their own. Changes to a body's make-up mark it dirty, and the next Sync takes it out and adds it
 * again. Proxies remember the last values exchanged, which tells outside edits from the
 * simulation's own.
 */
#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "platform/core/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace vt {
namespace {

constexpr btScalar kBoxMargin = 0.04f;

uint32_t Bit(int layer) {
    // The shift is defined for layers 0 to 31 only; Want clamps the layer before it gets here.
    return 1u << layer;
}

// Which Bullet objects need the narrow phase at all: triggers meet solids when one side moves, solids meet
// solids only to push a dynamic body. Two triggers, and parts of one body, never pair.
bool ShouldPair(const FilterInfo& a, const FilterInfo& b) {
    // Colliders without a body have a null body here, and two of those are not parts of one body.
    if (a.body && a.body == b.body) return false;
    if (a.trigger && b.trigger) return false;
    if ((a.layers & b.collides) == 0) return false;
    if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const SimObject* ta = Tag(a);
        const SimObject* tb = Tag(b);
        return ta && tb && ShouldPair(ta->filter, tb->filter);
    }
};

// Inside a compound, parts of different layers may ignore what the whole body meets.
bool PartsMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* pa = static_cast<const ColliderProxy*>(a->getUserPointer());
    const auto* pb = static_cast<const ColliderProxy*>(b->getUserPointer());
    return !pa || !pb || (pa->filter.layers & pb->filter.collides) != 0;
}

struct Frame {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The world frame of a transform in one walk up its parents (the same arithmetic as Transform's).
Frame FrameOf(const Transform& t) {
    if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    Frame p = FrameOf(*t.Parent());
    // The parent's scale applies before its rotation: under an unrotated parent at x = 10 with
    // scale 2, a local x of 1 ends at 12. Scales multiply per axis, so skew is not represented.
    return {p.position + p.rotation * Scale(p.scale, t.LocalPosition()), p.rotation * t.LocalRotation(),
            Scale(p.scale, t.LocalScale())};
}

Pose PoseOf(const Transform& t) {
    Frame f = FrameOf(t);
    return {f.position, f.rotation};
}

// Parts drift by rounding as poses go through the hierarchy; only real moves rebuild the compound.
bool Near(const Pose& a, const Pose& b) {
    const Quat& p = a.rotation;
    const Quat& q = b.rotation;
    // q and -q are the same rotation, hence the absolute value. Positions count as equal when less
    // than 0.00001 units apart, the root of 1e-10.
    float dot = std::fabs(p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w);
    return (a.position - b.position).SqrLength() < 1e-10f && dot > 1 - 1e-7f;
}

// Bullet damps by (1 - d) per second; this keeps a drag of k close to "lose k of the speed per second" for
// small k and never reverses the velocity.
btScalar Damping(float drag) {
    // Bullet keeps (1 - d) of the speed per second, which is exp(-drag) here: a drag of 1 gives d
    // = 0.632 and leaves 0.368 after one second. Negative drag counts as none.
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

Vec3 AngularVelocity(const Quat& from, const Quat& to, float dt) {
    Quat d = (to * from.Inverse()).Normalized();
    // The sign is flipped to take the shorter way round. w is the cosine of half the angle and s
    // its sine, so dividing by s gives the unit axis: a quarter turn about y in 0.5 s has s =
    // 0.707, angle = 1.571 and a result of 3.14 rad/s. Without a turn s is near zero and must not
    // be divided by.
    if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
    float s = std::sqrt(std::max(0.0f, 1 - d.w * d.w));
    if (s < 1e-6f || dt <= 0) return {};
    float angle = 2 * std::acos(std::min(d.w, 1.0f));
    return Vec3{d.x, d.y, d.z} * (angle / (s * dt));
}

}  // namespace

BulletScene::BulletScene(const LayerMatrix& layers)
    : layers_(layers),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(MakeDispatcher(*config_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SweptWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                          config_.get())),
      filter_(std::make_unique<PairFilter>()),
      empty_(std::make_unique<btEmptyShape>()) {
    // This replaces Bullet's own group and mask test, so bodies are added without masks. It is
    // asked when a pair is about to be stored, not again for stored pairs; a changed filter
    // therefore needs the object removed and added again.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Pairs are searched once per step, tree against tree, not for every object as it moves (which order
    // they are found in does not matter: see SweptWorld::solveConstraints).
    broadphase_->m_deferedcollide = true;
    // These callbacks are global to Bullet and shared by all scenes, which works because
    // PartsMayTouch reads nothing but the two shapes.
    gCompoundChildShapePairCallback = PartsMayTouch;
    gCompoundCompoundChildShapePairCallback = PartsMayTouch;
}

BulletScene::~BulletScene() {
    // The pools own the Bullet objects and the world only points at them, so they leave the world
    // before either is destroyed.
    for (auto& p : colliderPool_) {
        if (p->placement.slot == Slot::Own) world_->removeRigidBody(p->object.get());
    }
    for (auto& b : bodyPool_) {
        if (b->inWorld) world_->removeRigidBody(b->object.get());
    }
}

void BulletScene::SetGravity(Vec3 gravity) {
    world_->setGravity(ToBullet(gravity));
}

// ---------------------------------------------------------------- colliders

ColliderProxy& BulletScene::Bind(Collider& collider) {
    ColliderProxy* p;
    if (!freeColliders_.empty()) {
        p = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        colliderPool_.push_back(std::make_unique<ColliderProxy>());
        p = colliderPool_.back().get();
    }
    p->collider = &collider;
    // A recycled proxy keeps its shape, dimensions and Bullet object. SyncCollider reuses them if
    // the new collider has the same dimensions, and replaces only the shape if not.
    p->placement = {};
    return *p;
}

void BulletScene::Unbind(ColliderProxy& p) {
    // Deactivate has to come first: nothing here takes the proxy off the active list or out of the
    // world.
    p.collider = nullptr;
    freeColliders_.push_back(&p);
}

void BulletScene::Activate(ColliderProxy& p) {
    p.index = colliders_.size();
    colliders_.push_back(&p);
    SyncCollider(p);
    p.sweepFrom = p.pose;  // a collider that appears somewhere has not travelled there
}

void BulletScene::Deactivate(ColliderProxy& p) {
    Unplace(p);
    // The last collider fills the gap, so removal needs no search but changes the order of the
    // list.
    ColliderProxy* last = colliders_.back();
    colliders_[p.index] = last;
    last->index = p.index;
    colliders_.pop_back();
}

Placement BulletScene::Want(const Collider& c) const {
    Rigidbody* rb = c.AttachedRigidbody();
    BodyProxy* body = rb && rb->proxy_ && rb->proxy_->active ? rb->proxy_ : nullptr;
    Placement w;
    w.body = body;
    w.trigger = c.isTrigger;
    w.layer = std::clamp(c.GetGameObject().layer, 0, kLayerCount - 1);
    // Only solids on an active dynamic body become parts. A trigger on such a body gets its own
    // kinematic object that follows the transform, since the compound has one set of contact flags
    // for all its children. This reads body->motion, so SyncBody has to run before.
    w.slot = body && body->motion == Motion::Dynamic && !w.trigger ? Slot::Part : Slot::Own;
    w.motion = w.slot == Slot::Part ? Motion::Dynamic : body ? Motion::Kinematic : Motion::Static;
    return w;
}

void BulletScene::SyncCollider(ColliderProxy& p) {
    const Collider& c = *p.collider;
    const Frame f = FrameOf(c.GetTransform());
    const ColliderShape dims = c.WorldShape(f.scale);
    const Vec3 offset = Scale(f.scale, c.center);  // mostly none: no need to turn it
    const Pose pose{offset == Vec3{} ? f.position : f.position + f.rotation * offset, f.rotation};
    const Placement want = Want(c);
    if (want == p.placement && dims == p.dims && p.shape) {
        Move(p, pose);
        return;
    }
    // The collider leaves the world or the compound before its shape changes, because MakeShape
    // frees the old shape, which the compound would still point at.
    Unplace(p);
    if (!p.shape || !(dims == p.dims)) MakeShape(p, dims);
    Place(p, want, pose);
}

void BulletScene::MakeShape(ColliderProxy& p, const ColliderShape& dims) {
    std::unique_ptr<btConvexShape> shape;
    switch (dims.kind) {
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(dims.halfExtents));
            // For half extents of 1, 1 and 0.1 the margin is 0.025 instead of 0.04.
            const Vec3& h = dims.halfExtents;
            // The margin lies inside the box; thin walls need a thinner one.
            box->setMargin(std::min(kBoxMargin, 0.25f * std::min({h.x, h.y, h.z})));
            shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            shape = std::make_unique<btSphereShape>(dims.radius);
            break;
        case ShapeKind::Capsule:
            // Bullet's height covers only the straight part between the two cap centres: radius
            // 0.5 and halfHeight 1 make a capsule 3 long. Any axis other than 0 and 2 means y.
            if (dims.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(dims.radius, 2 * dims.halfHeight);
            else if (dims.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(dims.radius, 2 * dims.halfHeight);
            else
                shape = std::make_unique<btCapsuleShape>(dims.radius, 2 * dims.halfHeight);
            break;
    }
    shape->setUserPointer(&p);
    btVector3 centre;
    btScalar radius;
    shape->getBoundingSphere(centre, radius);
    // An upper limit on how far the shape extends from its own origin, whatever its rotation.
    p.reach = centre.length() + radius;
    // The object is switched over before the old shape is freed on the next line.
    if (p.object) p.object->setCollisionShape(shape.get());
    p.shape = std::move(shape);
    p.dims = dims;
}

void BulletScene::Place(ColliderProxy& p, const Placement& w, const Pose& pose) {
    p.placement = w;
    p.pose = pose;
    p.boundsStale = true;
    // Set before the object enters the world, since PairFilter reads it for new pairs.
    p.filter = {Bit(w.layer), layers_.Row(w.layer), w.motion, w.trigger, w.body};
    if (w.slot == Slot::Part) {
        BodyProxy& b = *w.body;
        // b.pose may still be that of the last step; SyncDynamic works the offset out again once
        // it has read the body's current pose.
        p.local = b.pose.Inverse() * pose;
        b.compound->addChildShape(ToBullet(p.local), p.shape.get());
        b.parts.push_back(&p);
        b.dirty = true;
        return;
    }
    if (!p.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p.shape.get());
        p.object = std::make_unique<btRigidBody>(info);
        // The cast matters: a void pointer must be read back as the type it was stored as, and
        // colliders and bodies share the SimObject base.
        p.object->setUserPointer(static_cast<SimObject*>(&p));
    }
    btRigidBody& o = *p.object;
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= w.motion == Motion::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                           : btCollisionObject::CF_STATIC_OBJECT;
    if (w.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Forced, because the ordinary setter does not leave DISABLE_DEACTIVATION, and a reused object
    // may have been kinematic before.
    o.forceActivationState(w.motion == Motion::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    const btTransform t = ToBullet(pose);
    o.setWorldTransform(t);
    // Bullet derives a kinematic object's velocity from the step between these two transforms; a
    // stale one would turn the placement into a burst of speed.
    o.setInterpolationWorldTransform(t);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    o.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    world_->addRigidBody(&o);
}

void BulletScene::Unplace(ColliderProxy& p) {
    if (p.placement.slot == Slot::Own) {
        world_->removeRigidBody(p.object.get());
    } else if (p.placement.slot == Slot::Part) {
        BodyProxy& b = *p.placement.body;
        // Parts and compound children share their order, so a position in one list is the index in
        // the other. SyncDynamic relies on this too.
        auto it = std::find(b.parts.begin(), b.parts.end(), &p);
        const int index = static_cast<int>(it - b.parts.begin());
        // Bullet moves the last child into the hole; the part list does the same.
        b.compound->removeChildShapeByIndex(index);
        // Removing a child does not shrink the compound's bounds by itself.
        b.compound->recalculateLocalAabb();
        *it = b.parts.back();
        b.parts.pop_back();
        b.dirty = true;
    }
    p.placement = {};
}

void BulletScene::Move(ColliderProxy& p, const Pose& pose) {
    if (pose == p.pose) return;
    p.pose = pose;
    p.boundsStale = true;
    if (p.placement.slot != Slot::Own) return;  // parts move with their body
    btRigidBody& o = *p.object;
    const btTransform t = ToBullet(pose);
    o.setWorldTransform(t);
    // A static object moves without any speed and its bounds are refreshed at once. A kinematic
    // one keeps its old interpolation transform, from which Bullet works out the velocity it
    // pushes other bodies with.
    if (p.placement.motion == Motion::Static) {
        o.setInterpolationWorldTransform(t);
        world_->updateSingleAabb(&o);
    }
}

// ---------------------------------------------------------------- bodies

BodyProxy& BulletScene::Bind(Rigidbody& body) {
    BodyProxy* b;
    if (!freeBodies_.empty()) {
        b = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        bodyPool_.push_back(std::make_unique<BodyProxy>());
        b = bodyPool_.back().get();
        b->isBody = true;
    }
    b->body = &body;
    return *b;
}

void BulletScene::Unbind(BodyProxy& b) {
    b.body = nullptr;
    freeBodies_.push_back(&b);
}

void BulletScene::Activate(BodyProxy& b) {
    b.active = true;
    b.index = bodies_.size();
    bodies_.push_back(&b);
    Rigidbody& rb = *b.body;
    // Taken now so that the first step does not read the way to this place as movement.
    b.pose = PoseOf(rb.GetTransform());
    b.velocity = rb.velocity;
    b.angularVelocity = rb.angularVelocity;
    // The body enters the Bullet world only at the next Sync, which attaches its colliders first
    // and then rebuilds it.
    b.dirty = true;
    SyncBody(b);
}

void BulletScene::Deactivate(BodyProxy& b, bool reattach) {
    // Cleared first, so that Want no longer picks this body when the colliders below are synced
    // again.
    b.active = false;
    if (b.inWorld) {
        world_->removeRigidBody(b.object.get());
        b.inWorld = false;
    }
    BodyProxy* last = bodies_.back();
    bodies_[b.index] = last;
    last->index = b.index;
    bodies_.pop_back();
    // All active colliders are searched, not just b.parts, because triggers and colliders of
    // kinematic bodies also name the body in their placement. Without reattach they stay out until
    // the next Sync.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderProxy& p = *colliders_[i];
        if (p.placement.body != &b) continue;
        if (reattach)
            SyncCollider(p);
        else
            Unplace(p);
    }
}

void BulletScene::EnsureDynamic(BodyProxy& b) {
    if (b.object) return;
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, empty_.get());
    b.object = std::make_unique<btRigidBody>(info);
    b.object->setUserPointer(static_cast<SimObject*>(&b));
}

void BulletScene::SyncBody(BodyProxy& b) {
    Rigidbody& rb = *b.body;
    // The target goes through the transform, so the colliders synced afterwards see it: a dynamic
    // body is teleported there, a kinematic one gets its velocity from the move in WriteBack.
    if (rb.hasMoveTarget_) {
        rb.GetTransform().SetPosition(rb.moveTarget_);
        rb.hasMoveTarget_ = false;
    }
    const Motion motion = rb.isKinematic ? Motion::Kinematic : Motion::Dynamic;
    if (motion != b.motion) {
        if (b.inWorld) {
            world_->removeRigidBody(b.object.get());
            b.inWorld = false;
        }
        b.motion = motion;
        b.dirty = true;
    }
    const BodySettings s{rb.mass, rb.useGravity, rb.drag, rb.angularDrag, rb.freezeRotation};
    if (!(s == b.settings)) {
        b.settings = s;
        b.dirty = true;
    }
    if (motion == Motion::Dynamic)
        EnsureDynamic(b);
    else
        rb.pendingVelocityChange_ = {};  // kinematic bodies go only where their transform goes
}

void BulletScene::Rebuild(BodyProxy& b) {
    btRigidBody& o = *b.object;
    // Bullet keeps pairs, gravity and static or dynamic state from the moment of adding, so the
    // body is taken out, changed and added again.
    if (b.inWorld) world_->removeRigidBody(&o);
    // The body pairs by the union of its parts: parts on layers 1 and 3 give the bits 2 + 8 = 10.
    // PartsMayTouch then sorts out the single parts.
    uint32_t layers = 0, collides = 0;
    for (ColliderProxy* part : b.parts) {
        layers |= part->filter.layers;
        collides |= part->filter.collides;
    }
    b.filter = {layers, collides, Motion::Dynamic, false, &b};
    o.setCollisionShape(b.parts.empty() ? static_cast<btCollisionShape*>(empty_.get()) : b.compound.get());

    const BodySettings& s = b.settings;
    // Bullet treats a mass of zero as static, so a small minimum keeps the body dynamic.
    const btScalar mass = std::max(s.mass, 1e-3f);
    // Without parts there is no shape to compute inertia from; a tenth of the mass per axis stands
    // in, 0.2 for a mass of 2.
    btVector3 inertia(mass, mass, mass);
    inertia *= btScalar(0.1);
    if (!b.parts.empty()) b.compound->calculateLocalInertia(mass, inertia);
    o.setMassProps(mass, inertia);
    o.setCollisionFlags(o.getCollisionFlags() &
                        ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    o.updateInertiaTensor();
    o.setDamping(Damping(s.drag), Damping(s.angularDrag));
    o.setAngularFactor(s.freezeRotation ? 0 : 1);
    o.setFlags(s.useGravity ? o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : o.getFlags() | BT_DISABLE_WORLD_GRAVITY);

    const btTransform t = ToBullet(b.pose);
    o.setWorldTransform(t);
    o.setInterpolationWorldTransform(t);
    Rigidbody& rb = *b.body;
    o.setLinearVelocity(ToBullet(rb.velocity + rb.pendingVelocityChange_));
    o.setAngularVelocity(ToBullet(rb.angularVelocity));
    rb.pendingVelocityChange_ = {};
    b.velocity = rb.velocity;
    b.angularVelocity = rb.angularVelocity;
    world_->addRigidBody(&o);
    // The flag only keeps addRigidBody from setting the world's gravity; a value from an earlier
    // time in the world has to be cleared by hand.
    if (!s.useGravity) o.setGravity(btVector3(0, 0, 0));
    o.activate(true);
    b.inWorld = true;
    b.dirty = false;
}

void BulletScene::SyncDynamic(BodyProxy& b) {
    Rigidbody& rb = *b.body;
    const Pose pose = PoseOf(rb.GetTransform());
    const bool teleported = !(pose == b.pose);
    b.pose = pose;
    bool partsMoved = false;
    const Pose inverse = pose.Inverse();
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderProxy& part = *b.parts[i];
        // SyncCollider has already brought part.pose up to date, so a difference means the part
        // moved relative to its body.
        const Pose local = inverse * part.pose;
        if (Near(local, part.local)) continue;
        part.local = local;
        b.compound->updateChildTransform(static_cast<int>(i), ToBullet(local), false);
        partsMoved = true;
    }
    if (partsMoved) b.compound->recalculateLocalAabb();
    // Rebuild sets pose and velocities itself, pending change included, so the finer updates below
    // are skipped.
    if (b.dirty) {
        Rebuild(b);
        return;
    }
    btRigidBody& o = *b.object;
    if (teleported) {
        const btTransform t = ToBullet(pose);
        o.setWorldTransform(t);
        o.setInterpolationWorldTransform(t);
    }
    const Vec3 dv = rb.pendingVelocityChange_;
    // b.velocity is what the last step wrote, so a difference is an edit from outside. A velocity
    // of (0, 0, 3) with a pending change of (0, 5, 0) is set as (0, 5, 3). Untouched bodies are
    // left alone and can stay asleep.
    const bool pushed = !(rb.velocity == b.velocity) || !(dv == Vec3{});
    if (pushed) o.setLinearVelocity(ToBullet(rb.velocity + dv));
    const bool spun = !(rb.angularVelocity == b.angularVelocity);
    if (spun) o.setAngularVelocity(ToBullet(rb.angularVelocity));
    rb.pendingVelocityChange_ = {};
    if (teleported || partsMoved || pushed || spun) o.activate(true);
}

// ---------------------------------------------------------------- stepping

void BulletScene::Sync() {
    // The order matters. Bodies come first, as their motion decides where colliders belong and
    // move targets shift transforms; then colliders, which fill the compounds; last the dynamic
    // bodies, which need the finished parts.
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i]->motion == Motion::Dynamic) SyncDynamic(*bodies_[i]);
    }
}

void BulletScene::RefreshBounds() {
    world_->updateAabbs();
}

void BulletScene::Step(float dt) {
    // With no substeps allowed Bullet takes dt as one whole step and carries no remainder over. dt
    // must be above zero, as WriteBack divides by it.
    world_->stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < bodies_.size(); ++i) WriteBack(*bodies_[i], dt);
}

void BulletScene::WriteBack(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.body;
    if (b.motion == Motion::Kinematic) {
        const Pose pose = PoseOf(rb.GetTransform());
        // Derived from the way covered since the last step: 0.1 units in 0.02 s give a speed of 5.
        rb.velocity = (pose.position - b.pose.position) / dt;
        // Most kinematic bodies only slide; an unchanged rotation turns at no speed.
        rb.angularVelocity =
            pose.rotation == b.pose.rotation ? Vec3{} : AngularVelocity(b.pose.rotation, pose.rotation, dt);
        b.pose = pose;
        return;
    }
    if (!b.inWorld) return;
    const btRigidBody& o = *b.object;
    // A sleeping body has not moved, so its transform is not written again.
    if (o.isActive()) {
        const Pose pose = FromBullet(o.getWorldTransform());
        Transform& t = rb.GetTransform();
        t.SetPosition(pose.position);
        t.SetRotation(pose.rotation);
        // Read back through the hierarchy instead of taking Bullet's pose: SyncDynamic compares
        // exactly, and rounding under a parent would otherwise look like a teleport on every step.
        b.pose = PoseOf(t);
        for (ColliderProxy* part : b.parts) part->pose = b.pose * part->local;
    }
    // Both copies get the same value, so the next Sync sees a change only if someone else makes
    // one.
    rb.velocity = b.velocity = FromBullet(o.getLinearVelocity());
    rb.angularVelocity = b.angularVelocity = FromBullet(o.getAngularVelocity());
}

void BulletScene::EndStep() {
    // Until this runs, sweepFrom and pose span the movement of the step, so it has to come after
    // everything that reads the sweep.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->sweepFrom = colliders_[i]->pose;
}

}  // namespace vt
