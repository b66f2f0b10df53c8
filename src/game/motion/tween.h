#pragma once
// The common motion: one property of one target carried along one to three legs. The legs are laid out
// when the motion begins (after its wait), from the target as it is then; each leg runs from its start
// value (given, or read from the target as the leg starts) to its end value. A leg is over on the first
// step that finds its end test met; that same step already moves along the next leg, so each leg starts
// exactly where the previous one ended. The motion ends quietly once its target is gone.
//
// A channel names the property: `Target`, `Value`, static `Value Read(const Target&)` and
// `void Write(Target&, Value)`. The opening is called as opening(target, path) when the motion begins.

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "game/motion/interpolation.h"
#include "game/motion/progress.h"
#include "game/motion/timed_routine.h"
#include "platform/core/object.h"

namespace game::motion {

// When a leg is over.
enum class Until : uint8_t {
    Below1,   // runs while t < 1
    UpTo1,    // runs while t <= 1: one step more than Below1, writing the same end value
    Near,     // once the live value is within `nearBy` of the leg's end (single numbers only)
    Reached,  // once the live value has got to the leg's end from the side it started on (single numbers
              // only)
};

template <class V>
struct Path {
    struct Leg {
        float time = 0;
        std::optional<V> from;  // empty: the target's value when the leg starts
        V to{};
    };
    std::optional<V> first;  // written once, before the first leg
    std::optional<V> last;   // written once, after the last leg
    std::array<Leg, 3> legs{};
    uint8_t count = 0;

    Path& Go(V to, float time, std::optional<V> from = {}) {
        assert(count < legs.size());
        legs[count++] = {time, from, to};
        return *this;
    }
};

struct Style {
    Ease ease = Ease::Linear;
    Until until = Until::Below1;
    float nearBy = 0;
    std::optional<float> delay;
};

template <class Channel, class Opening>
class Tween final : public TimedRoutine {
public:
    using Target = typename Channel::Target;
    using Value = typename Channel::Value;

    Tween(Target* target, Opening opening, Style style)
        : TimedRoutine(style.delay), _target(target), _opening(std::move(opening)), _style(style) {}

private:
    bool Begin() override {
        Target* target = _target.Get();
        if (!target) return false;
        _opening(*target, _path);
        assert(_path.count > 0);
        if (_path.first) Channel::Write(*target, *_path.first);
        StartLeg(*target);
        return true;
    }

    bool Tick(float deltaTime) override {
        Target* target = _target.Get();
        if (!target) return false;
        while (LegOver(*target)) {
            if (++_leg >= _path.count) {
                if (_path.last) Channel::Write(*target, *_path.last);
                return false;
            }
            StartLeg(*target);
        }
        _progress.Advance(deltaTime);
        Channel::Write(*target, Interpolate(_from, To(), _progress.t, _style.ease));
        return true;
    }

    void StartLeg(const Target& target) {
        const auto& leg = _path.legs[_leg];
        _from = leg.from ? *leg.from : Channel::Read(target);
        _progress.Restart(leg.time);
        if constexpr (std::is_arithmetic_v<Value>) _rising = !(To() < _from);
    }

    bool LegOver(const Target& target) const {
        if constexpr (std::is_arithmetic_v<Value>) {
            if (_style.until == Until::Near) return std::fabs(Channel::Read(target) - To()) <= _style.nearBy;
            if (_style.until == Until::Reached) {
                const Value now = Channel::Read(target);
                return _rising ? now >= To() : now <= To();
            }
        }
        return _style.until == Until::UpTo1 ? _progress.t > 1 : _progress.t >= 1;
    }

    Value To() const { return _path.legs[_leg].to; }

    vt::Ref<Target> _target;
    Opening _opening;
    Style _style;
    Path<Value> _path;
    uint8_t _leg = 0;
    Value _from{};
    Progress _progress;
    bool _rising = true;
};

}  // namespace game::motion
