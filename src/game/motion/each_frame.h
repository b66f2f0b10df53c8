#pragma once
// A routine whose step is a callable: body(target, frameTime) runs once per frame, after an optional
// wait, until it returns false or the target is gone. Delayed switches are a body that runs once.

#include <optional>
#include <utility>

#include "game/motion/timed_routine.h"
#include "platform/core/object.h"

namespace game::motion {

template <class T, class Body>
class EachFrame final : public TimedRoutine {
public:
    EachFrame(T* target, std::optional<float> delay, Body body)
        : TimedRoutine(delay), _target(target), _body(std::move(body)) {}

private:
    bool Tick(float deltaTime) override {
        T* target = _target.Get();
        return target && _body(*target, deltaTime);
    }

    vt::Ref<T> _target;
    Body _body;
};

}  // namespace game::motion
