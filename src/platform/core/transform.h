/*
 * Keeps an object's local placement and its links in the hierarchy, and derives the world
 * placement on demand: world getters compose the local values with the parent's, and world setters
 * convert back to local ones. WorldPose gathers position, rotation and scale in one pass for the
 * point conversions.
 */
#pragma once
// Position, rotation and scale of an object relative to its parent, and the world values derived from
// them. Every object has exactly one, as its first component.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class Transform final : public Component {
    VT_TYPE(Transform, Component)

public:
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    // Normalised so that repeated small turns through Rotate do not drift away from unit length.
    void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation_ = Quat::Euler(e); }

    Vec3 Position() const;
    Quat Rotation() const;
    // Multiplies scales axis by axis and ignores the rotations between levels, so the skew under a
    // rotated, unevenly scaled parent is not represented.
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Rotates only: scale and position play no part, so the length is kept.
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    // Turns the forward axis toward the point, y up.
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Multiplied on the right, so the turn is about the object's own axes, not the parent's.
    void Rotate(Vec3 eulerDelta) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDelta)); }

    Transform* Parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_[i]; }
    Transform* Root();

private:
    friend class World;
    friend class GameObject;
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        // Scale, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), the
        // point (1, 0, 0) becomes (7, 0, 0).
        Vec3 Apply(Vec3 local) const { return position + rotation * Scale(scale, local); }
    };
    Pose WorldPose() const;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    // Not owned; the world holds the objects. It must mirror the children's parent_, so both sides
    // change together.
    std::vector<Transform*> children_;
};

}  // namespace vt
