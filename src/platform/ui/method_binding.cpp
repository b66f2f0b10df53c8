/*
 * Finds a component's method by name at two moments: CheckContent() does so to report bad content,
 * Invoke() does so again on each call. The codec turns a JSON value into the MethodArg alternative
 * that matches its type, and CheckContent() then tests that against the method found.
 */
#include "platform/ui/method_binding.h"

#include "platform/core/log.h"

namespace vt {

VT_REFLECT(MethodBinding) {
    type.Field("target", &MethodBinding::target)
        .Field("method", &MethodBinding::method)
        .Field("argument", &MethodBinding::argument)
        .Check(&MethodBinding::CheckContent);
}

namespace {
const char* ArgumentKind(const MethodArg& arg) {
    // index() picks the entry, so the order here must match the order of MethodArg's alternatives.
    static constexpr const char* kKinds[] = {"no argument", "an integer", "a number", "true/false",
                                             "a string"};
    return kKinds[arg.index()];
}
}  // namespace

// Target, method and argument are checked in that order because each check needs the one before.
// The first failure returns, so a binding reports at most one error.
void MethodBinding::CheckContent(const MethodBinding& binding, LoadContext& ctx) {
    auto error = [&](const char* field, const std::string& message) {
        ctx.PushField(field);
        ctx.Error(message);
        ctx.PopField();
    };
    const Component* c = binding.target.Get();
    if (!c) return error("target", "a binding needs a target component (\"Path#Type\")");
    if (binding.method.empty()) return error("method", "a binding needs a method of " + c->GetType().name);
    const TypeInfo& type = c->GetType();
    const MethodInfo* m = type.FindMethod(binding.method);
    if (!m) {
        const std::string methods = type.MethodList();
        return error("method", type.name + " has no method '" + binding.method + "'; " +
                                   (methods.empty() ? "it has none to bind" : "it has " + methods));
    }
    if (m->accepts(binding.argument)) return;
    if (m->parameter.empty()) return error("argument", m->name + " takes no argument; remove \"argument\"");
    error("argument", m->name + " takes " + m->parameter + ", not " + ArgumentKind(binding.argument));
}

// The JSON type picks the alternative: 1 becomes an int, 1.0 a float. 3000000000 exceeds the int
// range and is not a float either, so it ends in the error, which leaves the output as it was.
void Codec<MethodArg>::Read(MethodArg& out, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null())
        out = std::monostate{};
    else if (v.is_boolean())
        out = v.get<bool>();
    else if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
        out = static_cast<int>(v.get<int64_t>());
    else if (v.is_number_float())
        out = v.get<float>();
    else if (v.is_string())
        out = v.get<std::string>();
    else
        ctx.Error("expected an integer, a number, true/false, a string or null");
}

void MethodBinding::Invoke() const {
    Component* c = target.Get();
    if (!c) return;
    const MethodInfo* m = c->GetType().FindMethod(method);
    if (!m) {
        Log::Warning("binding: " + c->GetType().name + " on '" + c->GetGameObject().Path() +
                     "' has no method '" + method + "'");
        return;
    }
    m->call(c, argument);
}

// The size is read again on each turn, so bindings appended during the walk are called too, and a
// list that shrinks ends it early.
void MethodBinding::InvokeAll(const std::vector<MethodBinding>& bindings) {
    // A called method may change the list (a screen rebinding its buttons): walk by index, call a copy.
    for (size_t i = 0; i < bindings.size(); ++i) MethodBinding(bindings[i]).Invoke();
}

}  // namespace vt
