#pragma once
// Runs an AnimatorController on an object: parameter values, and per layer the current state and its
// normalized time (0 at the start, 1 at the end of one pass). The AnimationSystem advances enabled
// animators once per frame, after the per-frame callbacks; a disabled animator holds still.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"

namespace vt {

class Animator final : public Component {
    VT_TYPE(Animator, Component)

public:
    Ref<AnimatorController> controller;
    float speed = 1;

    // Unknown names are logged once and otherwise ignored; getters then read false or 0.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Jumps to a state of a layer at once, at the given normalized time.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Empty when the layer does not exist or there is no controller.
    const std::string& CurrentState(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    int LayerCount() const;

    // Moves state time on by dt (scaled by speed and the state's speed), then takes at most one
    // transition per layer. Called by the AnimationSystem.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRuntime {
        int state = -1;
        float normalizedTime = 0;
        float previousTime = 0;  // before the last advance, for exit times of looping states
    };
    // Binds to the current controller (again, if it was changed); null when there is none.
    AnimatorController* Bound() const;
    int Parameter(std::string_view name) const;
    void SetValue(std::string_view name, float value);
    float Value(std::string_view name) const;
    bool Holds(const AnimatorTransition& t, const AnimatorState& from, const LayerRuntime& layer) const;
    void Take(const AnimatorTransition& t, LayerRuntime& layer);
    void Warn(std::string_view what, std::string_view name) const;

    mutable ObjectId boundId_;
    mutable std::vector<float> values_;
    mutable std::vector<LayerRuntime> layers_;
    mutable bool warnedNoController_ = false;
};

}  // namespace vt
