/*
 * Stores local values only and works out world ones by walking up the parent chain on each call,
 * so a change to an ancestor shows at the next read with nothing to refresh. World setters go the
 * other way: they convert the value into the parent's space and keep it as a local one. SetParent
 * relinks both ends of the parent and child tie, then reports the change to the world.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/world.h"

namespace vt {

VT_REFLECT(Transform) {}

Vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(Quat q) {
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
}

// One walk from the root for all three world values; asking for each on its own walked the chain again
// at every level, which grows with the square of the depth. Composed the same way, so the same results.
Transform::Pose Transform::WorldPose() const {
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    Pose p = parent_->WorldPose();
    return {p.Apply(localPosition_), p.rotation * localRotation_, Scale(p.scale, localScale_)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldPose().Apply(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Pose p = WorldPose();
    Vec3 d = p.rotation.Inverse() * (world - p.position);
    // An axis whose world scale is about zero has no inverse, so it yields 0 instead of infinity.
    auto safe = [](float v, float by) { return std::fabs(by) > 1e-8f ? v / by : 0.0f; };
    return {safe(d.x, p.scale.x), safe(d.y, p.scale.y), safe(d.z, p.scale.z)};
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - Position();
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read while the old parent is still linked, since all three walk the chain that is about to
    // change.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        // World scale 6 under a parent scaled 2 stores 3; a parent axis near zero keeps the world
        // figure as the local one.
        auto safe = [](float v, float by) { return std::fabs(by) > 1e-8f ? v / by : v; };
        localScale_ = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
    }
    // Comes after relinking, because the world takes slot and active state from the new parent.
    GetWorld().OnHierarchyChanged(GetGameObject());
}

}  // namespace vt
