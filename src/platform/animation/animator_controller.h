#pragma once
// An animation state machine authored as JSON ("type": "AnimatorController"): parameters shared by all
// layers, and per layer a set of timed states with the transitions between them. There is no skeletal
// pose: the game drives states and parameters, and the renderer draws primitives.
//
//   { "type": "AnimatorController",
//     "parameters": [ { "name": "Walk", "kind": "bool", "default": false } ],
//     "layers": [ { "name": "Base", "defaultState": "Idle",
//                   "states": [ { "name": "Idle", "length": 1, "loop": true } ],
//                   "transitions": [ { "from": "Any", "to": "Walk",
//                                      "conditions": [ { "parameter": "Walk", "mode": "if" } ] } ] } ] }

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"

namespace vt {

enum class AnimatorParameterKind : uint8_t { Bool, Int, Float, Trigger };

// Authored as "bool", "int", "float" or "trigger"; the default as true/false or a number.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    float defaultValue = 0;
};

// Authored as "if", "ifNot" (bools and triggers), "greater", "less", "equals", "notEqual" (numbers).
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    VT_STRUCT(AnimatorCondition)
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved by Prepare
};

struct AnimatorState {
    VT_STRUCT(AnimatorState)
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
};

struct AnimatorTransition {
    VT_STRUCT(AnimatorTransition)
    static constexpr std::string_view kAnyState = "Any";
    std::string from;  // a state of the layer, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // When set, the transition also waits until the source state reaches this normalized time
    // (each loop for a looping state).
    bool hasExitTime = false;
    float exitTime = 1;
    int fromIndex = -1;  // resolved by Prepare; -1 for "Any"
    int toIndex = -1;
};

struct AnimatorLayer {
    VT_STRUCT(AnimatorLayer)
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultIndex = -1;  // resolved by Prepare
};

class AnimatorController final : public DataAsset {
    VT_TYPE(AnimatorController, DataAsset)

public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Resolves names to indices once; transitions naming unknown states or parameters are dropped with
    // a warning, so that a content slip never stops the game.
    void Prepare();
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    // True the first time a name is reported for this controller: unknown names are logged once.
    bool FirstMiss(std::string_view name);

private:
    bool prepared_ = false;
    std::set<std::string, std::less<>> misses_;
};

}  // namespace vt
