#pragma once
// Moves a transform, eased, toward another transform whose position is read anew every step, so the
// target may move meanwhile. Settling also turns it toward the target's angles (plain t) and, once the
// motion is done, makes it the target's child sitting at the target's origin. Ends quietly when either
// transform is gone.

#include <optional>

#include "game/motion/progress.h"
#include "game/motion/timed_routine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace vt {
class Transform;
}

namespace game::motion {

class Follow final : public TimedRoutine {
public:
    enum class End { Stay, Settle };

    Follow(vt::Transform& mover, vt::Transform& target, float time, std::optional<float> delay, End end);

private:
    bool Begin() override;
    bool Tick(float deltaTime) override;

    vt::Ref<vt::Transform> _mover;
    vt::Ref<vt::Transform> _target;
    float _time;
    End _end;
    Progress _progress;
    vt::Vec3 _fromPosition;
    vt::Vec3 _fromAngles;
};

}  // namespace game::motion
