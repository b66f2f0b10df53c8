#pragma once
// Reflection registry: each component or data type registers its authored fields (name, type, reader,
// copier) and its callable methods once. The content loader, cloning, named delayed calls and button
// bindings all go through it.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Registers the names of an enum's values, in the enum's namespace right after its declaration (after the
// class, for an enum declared in one). Every enum that a reflected field holds needs it.
//   enum class Shape { Box, Sphere };
//   VT_ENUM(Shape, Box, Sphere)
// The list is checked against the enum by the compiler, so the names are always the C++ enumerators.
#define VT_ENUM(E, ...)                                                                                    \
    inline const ::vt::EnumNames& VtEnumNames(E) {                                                         \
        using enum E;                                                                                      \
        static const ::vt::EnumNames names(#E, #__VA_ARGS__, ::vt::detail::EnumNumbers<E>({__VA_ARGS__})); \
        return names;                                                                                      \
    }

namespace vt {

class Object;
class Component;
class LoadContext;
class CloneContext;

// The argument a bound method may take (button bindings and content can pass one).
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

struct FieldInfo {
    std::string name;
    std::string (*typeName)() = nullptr;  // described on demand: a type may refer to itself
    // Reads a content value into the field of obj; reports problems through the context.
    std::function<void(void* obj, const nlohmann::json& value, LoadContext& ctx)> read;
    // Copies the field from src to dst, remapping references into the copied hierarchy.
    std::function<void(void* dst, const void* src, const CloneContext& ctx)> copy;
};

struct MethodInfo {
    std::string name;
    // What the parameter takes, for messages ("an integer"); empty for a method without one.
    std::string parameter;
    // Whether content's argument suits the parameter; a method without one takes none.
    bool (*accepts)(const MethodArg& arg) = nullptr;
    std::function<void(void* obj, const MethodArg& arg)> call;
};

class TypeInfo {
public:
    std::string name;
    const char* origin = "";  // the source file that registered it, named when two types clash
    const TypeInfo* base = nullptr;
    // Creates a default instance; empty for abstract types and plain structs.
    std::function<std::unique_ptr<Object>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Checks a value read from content as a whole, once its own fields read cleanly: what no single
    // field can tell (a binding's method against its target's type). Empty for most types.
    std::function<void(const void* obj, LoadContext& ctx)> check;

    // Both search the base types too.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    // "Ping, Choose": the methods content may bind to, base types' last.
    std::string MethodList() const;
    bool IsA(const TypeInfo& other) const;
    // Base fields first.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

// The values of an enum with their C++ names, registered next to the enum with VT_ENUM (above):
// content may write a value by name or number, and either must be one of these.
struct EnumNames {
    struct Value {
        std::string name;
        int64_t value;
    };
    std::string type;
    std::vector<Value> values;

    // Splits the enumerator list as the macro spells it ("Box, Sphere") and pairs it with the values.
    EnumNames(std::string type, std::string_view names, std::vector<int64_t> numbers);
    const Value* Find(std::string_view name) const;
    const Value* Find(int64_t value) const;
    // "Box (0), Sphere (1)", for messages.
    std::string List() const;
};

namespace detail {
template <class E>
std::vector<int64_t> EnumNumbers(std::initializer_list<E> values) {
    std::vector<int64_t> out;
    for (E e : values) out.push_back(static_cast<int64_t>(e));
    return out;
}
}  // namespace detail

class Reflection {
public:
    // Registers a type at start-up. A second type of a taken name would make content ambiguous: the
    // process stops there, with a message naming both registrations.
    static void Add(TypeInfo* type);
    // Registers a type unless its name is taken; the error otherwise (what Add stops on).
    static std::optional<std::string> TryAdd(TypeInfo* type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace vt
