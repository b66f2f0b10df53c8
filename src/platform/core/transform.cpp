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

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = Position() + Rotation() * Scale(LossyScale(), local);
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = LossyScale();
    Vec3 d = Rotation().Inverse() * (world - Position());
    auto safe = [](float v, float by) { return std::fabs(by) > 1e-8f ? v / by : 0.0f; };
    return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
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
        auto safe = [](float v, float by) { return std::fabs(by) > 1e-8f ? v / by : v; };
        localScale_ = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
    }
    GetWorld().OnHierarchyChanged(GetGameObject());
}

}  // namespace vt
