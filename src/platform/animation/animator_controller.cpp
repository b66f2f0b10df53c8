/*
 * Loads animator controllers from JSON and replaces their authored names with indices. The codecs
 * and reflected field lists fill the asset and report bad values to the load context. Prepare then
 * makes one pass over the layers, choosing default states and removing transitions it cannot
 * resolve. The two find functions return -1 for a miss, and Prepare builds its checks on that.
 * Resolved indices are positions in the parameter and state vectors, so those must keep their
 * order afterwards.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/log.h"

namespace vt {
namespace {

// Enums of the controller are authored by name, not by number, so that the files read well.
template <class E, size_t N>
struct NamedEnumCodec : ValueCodec<E> {
    using Names = std::array<std::pair<std::string_view, E>, N>;
    // The match is exact and case-sensitive. When nothing matches, out is left untouched, so the
    // field keeps the value it had before the read.
    static void ReadNamed(E& out, const nlohmann::json& v, LoadContext& ctx, const Names& names) {
        if (v.is_string()) {
            const auto& text = v.get_ref<const std::string&>();
            for (auto& [name, value] : names) {
                if (name == text) {
                    out = value;
                    return;
                }
            }
        }
        // Reached both by values that are not strings and by strings that match no name. For a
        // parameter kind the list reads "bool", "int", "float", "trigger".
        std::string expected;
        for (auto& [name, value] : names)
            expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        ctx.Error("expected one of " + expected);
    }
};

}  // namespace

template <>
struct Codec<AnimatorParameterKind> : NamedEnumCodec<AnimatorParameterKind, 4> {
    static void Read(AnimatorParameterKind& out, const nlohmann::json& v, LoadContext& ctx) {
        using K = AnimatorParameterKind;
        ReadNamed(out, v, ctx,
                  {{{"bool", K::Bool}, {"int", K::Int}, {"float", K::Float}, {"trigger", K::Trigger}}});
    }
    static constexpr const char* Name() { return "parameter kind"; }
};

template <>
struct Codec<AnimatorConditionMode> : NamedEnumCodec<AnimatorConditionMode, 6> {
    static void Read(AnimatorConditionMode& out, const nlohmann::json& v, LoadContext& ctx) {
        using M = AnimatorConditionMode;
        ReadNamed(out, v, ctx,
                  {{{"if", M::If},
                    {"ifNot", M::IfNot},
                    {"greater", M::Greater},
                    {"less", M::Less},
                    {"equals", M::Equals},
                    {"notEqual", M::NotEqual}}});
    }
    static constexpr const char* Name() { return "condition mode"; }
};

// A parameter's default is true/false for bools and triggers, a number otherwise.
template <>
struct Codec<AnimatorParameter> : ValueCodec<AnimatorParameter> {
    // A key missing from the object leaves its member as it was. Checks that need the whole
    // parameter wait until the loop is done.
    static void Read(AnimatorParameter& out, const nlohmann::json& v, LoadContext& ctx) {
        if (!v.is_object()) {
            ctx.Error("expected a parameter object {name, kind, default}");
            return;
        }
        for (auto& [key, value] : v.items()) {
            ctx.PushField(key);
            if (key == "name") {
                Codec<std::string>::Read(out.name, value, ctx);
            } else if (key == "kind") {
                Codec<AnimatorParameterKind>::Read(out.kind, value, ctx);
            } else if (key == "default") {
                // Every kind shares one float for its value, so true is stored as 1 and false as
                // 0.
                if (value.is_boolean())
                    out.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
                else if (value.is_number())
                    out.defaultValue = value.get<float>();
                else
                    ctx.Error("expected true, false or a number");
            } else {
                ctx.Error("unknown field");
            }
            ctx.PopField();
        }
        if (out.name.empty()) ctx.Error("a parameter needs a name");
        // Done after the loop because "default" may be read before "kind". The cast drops the
        // fraction toward zero: 2.7 becomes 2 and -2.7 becomes -2.
        if (out.kind == AnimatorParameterKind::Int)
            out.defaultValue = static_cast<float>(static_cast<int>(out.defaultValue));
    }
    static constexpr const char* Name() { return "animator parameter"; }
};

VT_REFLECT(AnimatorCondition) {
    type.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

VT_REFLECT(AnimatorState) {
    type.Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed);
}

// The two index members are not listed as fields, because Prepare computes them from the names.
VT_REFLECT(AnimatorTransition) {
    type.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime);
}

VT_REFLECT(AnimatorLayer) {
    type.Field("name", &AnimatorLayer::name)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("transitions", &AnimatorLayer::transitions);
}

VT_REFLECT(AnimatorController) {
    type.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
}

// Searches in authored order, so the first of two parameters with the same name wins.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // The negative test comes first, since casting a negative layer to size_t would turn it into a
    // huge number.
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool AnimatorController::FirstMiss(std::string_view name) {
    // The set compares without building a string, so a repeated miss costs only a lookup; the name
    // is copied the first time.
    if (misses_.contains(name)) return false;
    misses_.emplace(name);
    return true;
}

void AnimatorController::Prepare() {
    if (prepared_) return;
    // Later calls return at once, so names added or changed after the first call are not resolved.
    prepared_ = true;
    auto warn = [this](const AnimatorLayer& layer, const std::string& message) {
        Log::Warning("Animator controller '" + path + "', layer '" + layer.name + "': " + message);
    };
    for (size_t l = 0; l < layers.size(); ++l) {
        AnimatorLayer& layer = layers[l];
        const int layerIndex = static_cast<int>(l);
        // Without a named default the first state is used, and a layer with no states gets -1.
        layer.defaultIndex = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0)
                                                        : FindState(layerIndex, layer.defaultState);
        // With states "Idle" and "Walk" and a default of "Run", the search gives -1, a warning is
        // logged and the layer starts in state 0.
        if (!layer.defaultState.empty() && layer.defaultIndex < 0) {
            warn(layer, "unknown default state '" + layer.defaultState + "'");
            layer.defaultIndex = layer.states.empty() ? -1 : 0;
        }
        // The predicate stores the indices as well as deciding: returning true removes the
        // transition. Those that stay keep their authored order.
        std::erase_if(layer.transitions, [&](AnimatorTransition& t) {
            t.fromIndex = t.from == AnimatorTransition::kAnyState ? -1 : FindState(layerIndex, t.from);
            t.toIndex = FindState(layerIndex, t.to);
            // A fromIndex of -1 means either "Any" or a failed search, so the name is compared
            // again to tell them apart. "Any" to a state at index 1 is kept with -1 and 1, while
            // an unknown source is dropped.
            if ((t.fromIndex < 0 && t.from != AnimatorTransition::kAnyState) || t.toIndex < 0) {
                warn(layer, "transition '" + t.from + "' -> '" + t.to + "' names an unknown state; ignored");
                return true;
            }
            // One unresolved parameter removes the whole transition. Dropping just that condition
            // would let the transition fire with fewer tests than were authored.
            for (auto& c : t.conditions) {
                c.parameterIndex = FindParameter(c.parameter);
                if (c.parameterIndex < 0) {
                    warn(layer, "transition '" + t.from + "' -> '" + t.to + "' tests unknown parameter '" +
                                    c.parameter + "'; ignored");
                    return true;
                }
            }
            return false;
        });
    }
}

}  // namespace vt
