/*
 * Blends a transform from the pose saved by Begin toward the target's current one, so Begin has to
 * run before the first Tick.
 */
#include "game/motion/follow.h"

#include "game/motion/interpolation.h"
#include "platform/core/transform.h"

namespace game::motion {

Follow::Follow(vt::Transform& mover, vt::Transform& target, float time, std::optional<float> delay, End end)
    : TimedRoutine(delay), _mover(mover), _target(target), _time(time), _end(end) {}

bool Follow::Begin() {
    vt::Transform* mover = _mover.Get();
    if (!mover) return false;
    _progress.Restart(_time);
    _fromPosition = mover->Position();
    _fromAngles = mover->EulerAngles();
    return true;
}

bool Follow::Tick(float deltaTime) {
    vt::Transform* mover = _mover.Get();
    vt::Transform* target = _target.Get();
    if (!mover || !target) return false;
    // Tested before advancing: the step that took t to 1 has already put the mover on the target,
    // and settling follows one tick later.
    if (_progress.t >= 1) {
        if (_end == End::Settle) {
            // The parent is set first because the local values below are relative to it.
            mover->SetParent(target);
            mover->SetLocalPosition(vt::Vec3::Zero());
            mover->SetLocalRotation(vt::Quat::Identity());
        }
        return false;
    }
    _progress.Advance(deltaTime);
    mover->SetPosition(Interpolate(_fromPosition, target->Position(), _progress.t, Ease::Smooth));
    if (_end == End::Settle) {
        mover->SetEulerAngles(Interpolate(_fromAngles, target->EulerAngles(), _progress.t, Ease::Angles));
    }
    return true;
}

}  // namespace game::motion
