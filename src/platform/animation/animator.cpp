/*
 * Plays the state machines of an animator controller, one per layer, and holds the parameter
 * values that drive them. Access to parameters and layers goes through Bound, which resets both
 * when the controller changes. Setters only store values; the change of state comes when
 * AnimationSystem calls Advance, which moves each layer's time on, looks for a transition with
 * Holds and performs it with Take. Play alone jumps to a state at once.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace vt {

VT_REFLECT(Animator) {
    type.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

namespace {
// CurrentState returns a reference, so its "no state" answer needs a string that outlives the
// call.
const std::string kNoState;
}

void Animator::OnEnable() {
    GetWorld().System<AnimationSystem>().Add(*this);
}

// Only stops the stepping: parameters, states and times are kept and go on from there when the
// animator is enabled again.
void Animator::OnDisable() {
    GetWorld().System<AnimationSystem>().Remove(*this);
}

// Binds on first use, so parameters can be set before the first Advance. A missing controller is
// reported once per animator. boundId_ is not cleared then, so putting the same controller back
// resumes with the old values.
AnimatorController* Animator::Bound() const {
    AnimatorController* c = controller.Get();
    if (!c) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("Animator on '" + GetGameObject().Path() + "' has no controller");
        }
        return nullptr;
    }
    if (boundId_ == c->Id()) return c;
    // A new controller starts from its defaults.
    c->Prepare();
    boundId_ = c->Id();
    values_.resize(c->parameters.size());
    for (size_t i = 0; i < values_.size(); ++i) values_[i] = c->parameters[i].defaultValue;
    layers_.assign(c->layers.size(), LayerRuntime{});
    // A negative default index means the layer has no state; Advance skips it and CurrentState
    // gives the empty name.
    for (size_t l = 0; l < layers_.size(); ++l) layers_[l].state = c->layers[l].defaultIndex;
    return c;
}

void Animator::Warn(std::string_view what, std::string_view name) const {
    AnimatorController* c = controller.Get();
    // The key holds both kind and name, so a missing state and a missing parameter of the same
    // name are told apart.
    if (!c || !c->FirstMiss(std::string(what) + " '" + std::string(name) + "'")) return;
    Log::Warning("Animator on '" + GetGameObject().Path() + "': unknown " + std::string(what) + " '" +
                 std::string(name) + "' in controller '" + c->path + "'");
}

int Animator::Parameter(std::string_view name) const {
    AnimatorController* c = Bound();
    if (!c) return -1;
    int index = c->FindParameter(name);
    if (index < 0) Warn("parameter", name);
    return index;
}

// Every kind of parameter shares one float slot and the kind is not checked; an unknown name is
// dropped after the warning.
void Animator::SetValue(std::string_view name, float value) {
    int index = Parameter(name);
    if (index >= 0) values_[static_cast<size_t>(index)] = value;
}

float Animator::Value(std::string_view name) const {
    int index = Parameter(name);
    return index >= 0 ? values_[static_cast<size_t>(index)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetValue(name, value ? 1.0f : 0.0f);
}
void Animator::SetInteger(std::string_view name, int value) {
    SetValue(name, static_cast<float>(value));
}
void Animator::SetFloat(std::string_view name, float value) {
    SetValue(name, value);
}
// Stays set until a transition that tests it is taken or ResetTrigger clears it, so setting it
// twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
    SetValue(name, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    SetValue(name, 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    return Value(name) != 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest whole number, so a stored 2.9999 reads as 3 instead of being cut to 2.
    return static_cast<int>(std::lround(Value(name)));
}
float Animator::GetFloat(std::string_view name) const {
    return Value(name);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    AnimatorController* c = Bound();
    if (!c) return;
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) {
        Warn("layer", std::to_string(layer));
        return;
    }
    int index = c->FindState(layer, state);
    if (index < 0) {
        Warn("state", state);
        return;
    }
    LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    l.state = index;
    // Setting both times alike keeps the jump from counting as a crossing: started at 0.95, a
    // looping state with exit time 0.9 next offers its exit at 1.9.
    l.normalizedTime = l.previousTime = normalizedTime;
}

const std::string& Animator::CurrentState(int layer) const {
    AnimatorController* c = Bound();
    if (!c || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return kNoState;
    int state = layers_[static_cast<size_t>(layer)].state;
    return state < 0 ? kNoState
                     : c->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].name;
}

float Animator::NormalizedTime(int layer) const {
    if (!Bound() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0;
    // The time is not wrapped: 2.25 in a looping state means a quarter into its third pass.
    return layers_[static_cast<size_t>(layer)].normalizedTime;
}

int Animator::LayerCount() const {
    return Bound() ? static_cast<int>(layers_.size()) : 0;
}

// The exit time, if used, and all conditions must hold together; a transition with neither is
// ready at the next step. With exit time 0.75, a loop going from 1.7 to 1.8 crosses it, as the
// floors go from 0 to 1, while going from 1.8 to 1.9 does not.
bool Animator::Holds(const AnimatorTransition& t, const AnimatorState& from,
                     const LayerRuntime& layer) const {
    if (t.hasExitTime) {
        if (from.loop && t.exitTime < 1) {
            // A looping state offers its exit once per pass, when the pass crosses the exit time.
            if (std::floor(layer.normalizedTime - t.exitTime) <= std::floor(layer.previousTime - t.exitTime))
                return false;
        } else if (layer.normalizedTime < t.exitTime) {
            return false;
        }
    }
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameterIndex)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t, LayerRuntime& layer) {
    // A trigger is used up by the transition it fires.
    for (const AnimatorCondition& c : t.conditions) {
        // Triggers of transitions not taken stay set. Layers share the values, so a trigger used
        // up by one layer is already gone for the layers stepped after it.
        if (controller->parameters[static_cast<size_t>(c.parameterIndex)].kind ==
            AnimatorParameterKind::Trigger)
            values_[static_cast<size_t>(c.parameterIndex)] = 0;
    }
    layer.state = t.toIndex;
    layer.normalizedTime = layer.previousTime = 0;
}

void Animator::Advance(float dt) {
    AnimatorController* c = Bound();
    if (!c) return;
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRuntime& layer = layers_[l];
        if (layer.state < 0) continue;
        const AnimatorLayer& authored = c->layers[l];
        const AnimatorState& state = authored.states[static_cast<size_t>(layer.state)];
        layer.previousTime = layer.normalizedTime;
        // Time counts in lengths of the state: 0.02 s in a state of 0.5 s at normal speed adds
        // 0.04. The lower bound on the length prevents a division by zero.
        layer.normalizedTime += dt * speed * state.speed / std::max(state.length, 1e-3f);

        // Transitions from any state come first, then those of the current state, each in authored order.
        const AnimatorTransition* taken = nullptr;
        for (int pass = 0; pass < 2 && !taken; ++pass) {
            for (const AnimatorTransition& t : authored.transitions) {
                const bool fromAny = t.fromIndex < 0;
                // The first pass skips transitions into the current state; otherwise a condition
                // that stays true would restart that state on every step.
                if (pass == 0 ? !fromAny || t.toIndex == layer.state : t.fromIndex != layer.state) continue;
                if (Holds(t, state, layer)) {
                    taken = &t;
                    break;
                }
            }
        }
        // At most one transition per layer is taken in a step, and the new state starts at time 0
        // without any time left over.
        if (taken) Take(*taken, layer);
    }
}

}  // namespace vt
