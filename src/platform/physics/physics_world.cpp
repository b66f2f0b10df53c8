/*
 * Ties collider and body components to their proxies in the Bullet scene, drives that scene
 * through the fixed step and hands queries to SceneQuery. Components come in through the Add
 * methods, pause through Remove and give up their proxy through Release. Each one holds a pointer
 * back to this world and its proxy, and both must be set and cleared together.
 */
#include "platform/physics/physics_world.h"

#include <nlohmann/json.hpp>

#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/scene_query.h"

namespace vt {

// Member order matters: layers_ is declared before scene_ and scene_ before query_, so each exists
// when it is passed on. Destruction runs the other way, and the query goes before the scene it
// refers to.
PhysicsWorld::PhysicsWorld(World& world)
    : scene_(std::make_unique<BulletScene>(layers_)), query_(std::make_unique<SceneQuery>(*scene_)) {
    LoadLayers(world);
    scene_->SetGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first; any still bound must not call back into a dead world.
    for (auto& p : scene_->ColliderPool()) {
        if (!p->collider) continue;
        // With physics_ null, the component's own destructor later does nothing.
        p->collider->physics_ = nullptr;
        p->collider->proxy_ = nullptr;
        p->collider->inSimulation_ = false;
    }
    for (auto& b : scene_->BodyPool()) {
        if (!b->body) continue;
        b->body->physics_ = nullptr;
        b->body->proxy_ = nullptr;
    }
}

void PhysicsWorld::LoadLayers(World& world) {
    Assets& assets = world.GetAssets();
    const std::filesystem::path file = assets.Resolve("settings/layers.json");
    // Without the file, or with one that can't be read, every pair of layers keeps colliding.
    if (!std::filesystem::exists(file)) return;
    nlohmann::json doc;
    std::string error;
    if (!ReadContentJson(file, doc, error)) {
        Log::Error(error);
        return;
    }
    std::vector<std::string> errors;
    layers_.Load(
        doc, [&assets](std::string_view name) { return assets.LayerIndex(name); }, errors);
    for (const std::string& e : errors) Log::Error(file.string() + ": " + e);
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    scene_->SetGravity(gravity);
}

void PhysicsWorld::FixedStep(float dt) {
    scene_->Sync();
    scene_->Step(dt);
}

void PhysicsWorld::AfterFixedStep() {
    // Both lists are gathered before EndStep closes the step; the tracker runs last, on finished
    // lists.
    scene_->GatherTouching(touching_);
    scene_->GatherSwept(touching_, triggers_, swept_);
    scene_->EndStep();
    triggers_.Update(touching_, swept_);
}

void PhysicsWorld::SyncTransforms() {
    // No time passes here and the trigger tracker isn't updated, so a call between steps sends no
    // enter or leave from it.
    scene_->Sync();
    scene_->RefreshBounds();
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit) {
    return query_->Raycast(origin, direction, maxDistance, layerMask, hit);
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                             std::vector<RaycastHit>& out) {
    return query_->RaycastAll(origin, direction, maxDistance, layerMask, out);
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out) {
    return query_->OverlapSphere(center, radius, layerMask, out);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider& c) {
    // The proxy outlives a disable, so binding happens on the first enable and again only after a
    // release.
    if (!c.proxy_) {
        c.proxy_ = &scene_->Bind(c);
        c.physics_ = this;
    }
    if (c.inSimulation_) return;
    c.inSimulation_ = true;
    // A body that wakes together with its collider (a pooled bullet taken again) joins first, so that the
    // collider is placed once, on its body, not alone and then again on the body at the next step.
    if (Rigidbody* body = c.AttachedRigidbody(); body && body->IsActiveAndEnabled()) AddBody(*body);
    scene_->Activate(*c.proxy_);
}

void PhysicsWorld::RemoveCollider(Collider& c, LeaveNotice notice) {
    if (!c.inSimulation_) return;
    c.inSimulation_ = false;
    // A collider switched off and on again comes back with a higher epoch, say 1 instead of 0,
    // which tells its earlier stay from the new one. Flag and epoch change before Forget, so
    // whatever runs from there finds the collider already out.
    ++c.epoch_;
    scene_->Deactivate(*c.proxy_);
    triggers_.Forget(c, notice);
}

void PhysicsWorld::ReleaseCollider(Collider& c) {
    // Leaving must come before Unbind because it still uses the proxy. For a collider that is
    // already disabled this call returns at once.
    RemoveCollider(c, LeaveNotice::None);
    if (c.proxy_) scene_->Unbind(*c.proxy_);
    c.proxy_ = nullptr;
    c.physics_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (!body.proxy_) {
        body.proxy_ = &scene_->Bind(body);
        body.physics_ = this;
    }
    if (body.proxy_->active) return;
    scene_->Activate(*body.proxy_);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // The true lets the body's colliders move on to whatever holds them now; the body keeps its
    // proxy for the next enable.
    if (body.proxy_ && body.proxy_->active) scene_->Deactivate(*body.proxy_, true);
}

void PhysicsWorld::ReleaseBody(Rigidbody& body, bool reattach) {
    if (!body.proxy_) return;
    // A body disabled earlier has already been deactivated and just needs unbinding.
    if (body.proxy_->active) scene_->Deactivate(*body.proxy_, reattach);
    scene_->Unbind(*body.proxy_);
    body.proxy_ = nullptr;
    body.physics_ = nullptr;
}

}  // namespace vt
