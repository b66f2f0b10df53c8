#pragma once
// A registered method of a component, called by name with an optional argument: what a button or a
// pointer area in a layout calls. Content writes it as
//   { "target": "Canvas/Hud#GameUI", "method": "ShowPauseButton", "argument": 1.0 }
// where the argument is an integer, a number with a decimal point, true/false, a string, or absent.
// It must suit the method's parameter: an integer (or a decimal without a fraction) for an int, any
// number for a float, true/false for a bool, a string for a string, and none for a method without one.
// Loading reports any other as an error naming the binding.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/type_builder.h"

namespace vt {

template <>
struct Codec<MethodArg> : ValueCodec<MethodArg> {
    static void Read(MethodArg& out, const nlohmann::json& v, LoadContext& ctx);
    static constexpr const char* Name() { return "method argument"; }
};

struct MethodBinding {
    VT_STRUCT(MethodBinding)

public:
    Ref<Component> target;
    std::string method;
    MethodArg argument;

    // Calls the method if the target still exists; an unknown method name is logged as a warning.
    void Invoke() const;
    // Loading refuses a binding that could never call its method: no target, an unknown method, or an
    // argument that does not suit the method's parameter.
    static void CheckContent(const MethodBinding& binding, LoadContext& ctx);
    static void InvokeAll(const std::vector<MethodBinding>& bindings);
};

}  // namespace vt
