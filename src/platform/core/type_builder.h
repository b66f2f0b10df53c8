/*
 * Turns C++ classes into run-time type descriptions that content can be read into and objects
 * copied through. VT_REFLECT makes a type's StaticType() call BuildType once; that creates the
 * TypeInfo, runs the reflect body on a TypeBuilder and hands the result to Reflection. The builder
 * wraps members and methods in functions taking void pointers, and the Codec chosen at compile
 * time for a field's type does the reading and copying. Codecs nest, so arrays and reflected
 * structs pass their elements and fields on with the same context. A value of the wrong kind is
 * reported to the LoadContext, not thrown.
 */
#pragma once
// Registration of reflected types and the field codecs that read content values and copy fields.
//
//   class Door : public vt::Component {
//       VT_TYPE(Door, vt::Component)
//   public:
//       float Speed = 1;
//       void Open();
//   };
//   // door.cpp
//   VT_REFLECT(Door) { type.Field("Speed", &Door::Speed).Method("Open", &Door::Open); }

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/content_context.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"

// Super is what BuildType looks for to link a type to its base. The macro ends in private access,
// so members written after it need their own public label.
#define VT_TYPE(T, Base)                             \
public:                                              \
    using Super = Base;                              \
    static const ::vt::TypeInfo& StaticType();       \
    const ::vt::TypeInfo& GetType() const override { \
        return StaticType();                         \
    }                                                \
                                                     \
private:

// For plain reflected structs that are not objects (records nested in components and data).
#define VT_STRUCT(T) \
public:              \
    static const ::vt::TypeInfo& StaticType();

// The local static builds the type on the first call, so a derived type can ask for its base
// whatever order the files are initialised in. The namespace-scope reference makes that call at
// startup even if no other code uses the type. T is pasted into identifiers and must be a plain,
// unqualified name. The macro ends in a function header, which the body after it completes.
#define VT_REFLECT(T)                                                                   \
    static void VtReflect_##T(::vt::TypeBuilder<T>& type);                              \
    const ::vt::TypeInfo& T::StaticType() {                                             \
        static ::vt::TypeInfo* info = ::vt::BuildType<T>(#T, __FILE__, &VtReflect_##T); \
        return *info;                                                                   \
    }                                                                                   \
    [[maybe_unused]] static const ::vt::TypeInfo& vt_registered_##T = T::StaticType();  \
    static void VtReflect_##T([[maybe_unused]] ::vt::TypeBuilder<T>& type)

namespace vt {

class GameObject;

// Left undefined, so a field whose type matches no specialisation below fails to compile. The
// second parameter exists for the enable_if conditions.
template <class T, class = void>
struct Codec;

namespace detail {
template <class T>
concept Reflected = requires {
    T::StaticType();
};
// Objects are excluded here because fields point at them through Ref, while plain structs are read
// and copied in place.
template <class T>
concept ReflectedStruct = Reflected<T> && !std::is_base_of_v<Object, T>;
// VtEnumNames is looked up through its argument, so it has to be visible in the enum's own
// namespace.
template <class E>
concept NamedEnum = requires(E e) {
    { VtEnumNames(e) } -> std::same_as<const EnumNames&>;
};

// What a bound method's parameter takes from content: integers (a decimal with no fraction too, within
// an int's range), any number, true/false, or a string.
template <class Arg>
constexpr const char* ParameterName() {
    // Tested before the integers, because bool also counts as an integral type.
    if constexpr (std::is_same_v<Arg, bool>)
        return "true or false";
    else if constexpr (std::is_same_v<Arg, std::string>)
        return "a string";
    else if constexpr (std::is_integral_v<Arg>)
        return "an integer";
    else
        return "a number";
}

// Tells whether a method taking Arg can be called with arg. Bool and string need an exact match,
// so 1 does not pass for true; numbers convert between int and float as far as the value allows.
template <class Arg>
bool AcceptsArgument(const MethodArg& arg) {
    if constexpr (std::is_same_v<Arg, bool> || std::is_same_v<Arg, std::string>) {
        return std::holds_alternative<Arg>(arg);
    } else if constexpr (std::is_integral_v<Arg>) {
        // For an integer parameter 3.0 passes, 3.5 fails on the fraction and 2147483648.0 fails on
        // the size. NaN fails too, since it does not equal its own floor.
        const float* f = std::get_if<float>(&arg);
        return std::holds_alternative<int>(arg) ||
               (f && std::floor(*f) == *f && std::fabs(*f) < 2147483648.0f);
    } else {
        return std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg);
    }
}

// The number of one of the enum's values, written by name or number; nullopt (with an error) otherwise.
std::optional<int64_t> ReadEnum(const EnumNames& names, const nlohmann::json& v, LoadContext& ctx);

// Fills out with between minimum and n numbers and leaves the entries past the array's length as
// the caller set them. After a failure out may be partly written, so callers read into a local
// array and assign their value only on true.
inline bool ReadNumbers(const nlohmann::json& v, float* out, size_t n, size_t minimum, LoadContext& ctx) {
    if (!v.is_array() || v.size() < minimum || v.size() > n) {
        ctx.Error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            ctx.Error("expected an array of numbers");
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}
}  // namespace detail

// Plain values copy by assignment.
template <class T>
struct ValueCodec {
    // The context goes unused, since a plain value holds no reference that would have to be
    // remapped.
    static void Copy(T& dst, const T& src, const CloneContext&) { dst = src; }
};

template <>
struct Codec<bool> : ValueCodec<bool> {
    // On a wrong kind of value out is left alone, so the field keeps the default its constructor
    // gave it. The other single-value codecs do the same.
    static void Read(bool& out, const nlohmann::json& v, LoadContext& ctx) {
        if (v.is_boolean())
            out = v.get<bool>();
        else
            ctx.Error("expected true or false");
    }
    static constexpr const char* Name() { return "bool"; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : ValueCodec<T> {
    static void Read(T& out, const nlohmann::json& v, LoadContext& ctx) {
        // A decimal is refused here even without a fraction: 3.0 is an error for an integer field,
        // though a bound method's integer parameter takes it.
        if (!v.is_number_integer()) {
            ctx.Error("expected an integer");
            return;
        }
        auto n = v.get<int64_t>();
        // The upper bound is compared as unsigned, because the largest uint64_t does not fit in
        // int64_t. For a uint8_t field, -1 fails the first test and 300 the second, being above
        // 255.
        if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
            ctx.Error("integer out of range");
            return;
        }
        out = static_cast<T>(n);
    }
    static constexpr const char* Name() { return "integer"; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : ValueCodec<T> {
    static void Read(T& out, const nlohmann::json& v, LoadContext& ctx) {
        // Integers count as numbers, so 1 is fine for a float field.
        if (v.is_number())
            out = v.get<T>();
        else
            ctx.Error("expected a number");
    }
    static constexpr const char* Name() { return "number"; }
};

// Enums are written as a value's name or its number.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> : ValueCodec<T> {
    static_assert(detail::NamedEnum<T>,
                  "register the enum's value names with VT_ENUM next to its declaration");
    static void Read(T& out, const nlohmann::json& v, LoadContext& ctx) {
        // On nullopt ReadEnum has already reported the error, and the field keeps its value.
        if (std::optional<int64_t> value = detail::ReadEnum(VtEnumNames(T{}), v, ctx))
            out = static_cast<T>(*value);
    }
    static std::string Name() { return VtEnumNames(T{}).type; }
};

template <>
struct Codec<std::string> : ValueCodec<std::string> {
    static void Read(std::string& out, const nlohmann::json& v, LoadContext& ctx) {
        if (v.is_string())
            out = v.get<std::string>();
        else
            ctx.Error("expected a string");
    }
    static constexpr const char* Name() { return "string"; }
};

template <>
struct Codec<Vec2> : ValueCodec<Vec2> {
    static void Read(Vec2& out, const nlohmann::json& v, LoadContext& ctx) {
        float f[2] = {0, 0};
        if (detail::ReadNumbers(v, f, 2, 2, ctx)) out = {f[0], f[1]};
    }
    static constexpr const char* Name() { return "vector2"; }
};

template <>
struct Codec<Vec3> : ValueCodec<Vec3> {
    static void Read(Vec3& out, const nlohmann::json& v, LoadContext& ctx) {
        float f[3] = {0, 0, 0};
        if (detail::ReadNumbers(v, f, 3, 3, ctx)) out = {f[0], f[1], f[2]};
    }
    static constexpr const char* Name() { return "vector3"; }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct Codec<Quat> : ValueCodec<Quat> {
    static void Read(Quat& out, const nlohmann::json& v, LoadContext& ctx) {
        float f[3] = {0, 0, 0};
        if (detail::ReadNumbers(v, f, 3, 3, ctx)) out = Quat::Euler(f[0], f[1], f[2]);
    }
    static constexpr const char* Name() { return "euler angles"; }
};

// Colours are [r, g, b] or [r, g, b, a], each 0 to 1.
template <>
struct Codec<Color> : ValueCodec<Color> {
    static void Read(Color& out, const nlohmann::json& v, LoadContext& ctx) {
        // Starts at 1 so that a colour without alpha comes out opaque: [0.5, 0, 0] reads as (0.5,
        // 0, 0, 1).
        float f[4] = {1, 1, 1, 1};
        if (detail::ReadNumbers(v, f, 4, 3, ctx)) out = {f[0], f[1], f[2], f[3]};
    }
    static constexpr const char* Name() { return "colour"; }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& out, const nlohmann::json& v, LoadContext& ctx) {
        if (!v.is_array()) {
            ctx.Error("expected an array");
            return;
        }
        // Replaces the whole list, defaults included. An element that fails to read stays at T{}
        // while the rest are still read, so the size always matches the content's.
        out.assign(v.size(), T{});
        for (size_t i = 0; i < v.size(); ++i) {
            // The index is the current field while the element's codec runs, so an error inside it
            // can be placed. Each push needs its pop, or later errors would carry a stale path.
            ctx.PushField("[" + std::to_string(i) + "]");
            Codec<T>::Read(out[i], v[i], ctx);
            ctx.PopField();
        }
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneContext& ctx) {
        dst.resize(src.size());
        // Copied one by one and not by vector assignment, so that references inside the elements
        // go through the clone context.
        for (size_t i = 0; i < src.size(); ++i) Codec<T>::Copy(dst[i], src[i], ctx);
    }
    static std::string Name() { return std::string("array of ") + Codec<T>::Name(); }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
    // The length must be exactly N, or nothing is changed. Unlike the vector codec this does not
    // reset the elements first, so one that fails to read keeps its default.
    static void Read(std::array<T, N>& out, const nlohmann::json& v, LoadContext& ctx) {
        if (!v.is_array() || v.size() != N) {
            ctx.Error("expected an array of " + std::to_string(N));
            return;
        }
        for (size_t i = 0; i < N; ++i) {
            ctx.PushField("[" + std::to_string(i) + "]");
            Codec<T>::Read(out[i], v[i], ctx);
            ctx.PopField();
        }
    }
    static void Copy(std::array<T, N>& dst, const std::array<T, N>& src, const CloneContext& ctx) {
        for (size_t i = 0; i < N; ++i) Codec<T>::Copy(dst[i], src[i], ctx);
    }
    static std::string Name() { return std::string("array of ") + Codec<T>::Name(); }
};

// Declared here, defined by the asset store: whether a referenced type is a content asset.
bool IsAssetType(const TypeInfo& type);

// References: a path inside the file, "@prefab path" for a template, or an asset path; null for none.
template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& out, const nlohmann::json& v, LoadContext& ctx) {
        if (v.is_null()) {
            out.Reset();
            return;
        }
        if (!v.is_string()) {
            ctx.Error("expected a reference (path string or null)");
            return;
        }
        const auto& path = v.get_ref<const std::string&>();
        const TypeInfo& wanted = T::StaticType();
        // The declared type picks the resolver, not the look of the path. The cast below is
        // unchecked, so a resolver has to return null or an object of the wanted type.
        Object* target =
            IsAssetType(wanted) ? ctx.ResolveAsset(path, wanted) : ctx.ResolveReference(path, wanted);
        out = Ref<T>(static_cast<T*>(target));
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneContext& ctx) {
        // The target passes through the context instead of being copied straight over, so that a
        // reference within a cloned hierarchy can be pointed at the clone.
        dst = Ref<T>(static_cast<T*>(ctx.Remap(src.Get())));
    }
    static std::string Name() { return "reference to " + T::StaticType().name; }
};

template <detail::ReflectedStruct T>
struct Codec<T> {
    static void Read(T& out, const nlohmann::json& v, LoadContext& ctx);
    static void Copy(T& dst, const T& src, const CloneContext& ctx);
    static std::string Name() { return T::StaticType().name; }
};

// Reads an object's members into fields of a reflected type; unknown members are errors.
void ReadFields(const TypeInfo& type, void* obj, const nlohmann::json& members, LoadContext& ctx,
                std::initializer_list<std::string_view> ignored = {});
// Both pointers must be to objects described by type: the stored copy functions cast them back
// without a check.
void CopyFields(const TypeInfo& type, void* dst, const void* src, const CloneContext& ctx);

template <detail::ReflectedStruct T>
void Codec<T>::Read(T& out, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_object()) {
        ctx.Error("expected an object of type " + T::StaticType().name);
        return;
    }
    ReadFields(T::StaticType(), &out, v, ctx);
}

template <detail::ReflectedStruct T>
void Codec<T>::Copy(T& dst, const T& src, const CloneContext& ctx) {
    CopyFields(T::StaticType(), &dst, &src, ctx);
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Owner is deduced apart from T because a pointer to an inherited member has the base class's
    // type; this lets a type register a field its base declares.
    template <class F, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Field(const char* name, F Owner::*member) {
        FieldInfo f;
        f.name = name;
        // Kept as a function and not called here. For a Ref field the name comes from the target's
        // StaticType(), and a type that refers to itself would re-enter its own static while that
        // is still being built.
        f.typeName = [] { return std::string(Codec<F>::Name()); };
        // obj must be the address of a T; the cast back from void is not checked.
        f.read = [member](void* obj, const nlohmann::json& v, LoadContext& ctx) {
            Codec<F>::Read(static_cast<T*>(obj)->*member, v, ctx);
        };
        f.copy = [member](void* dst, const void* src, const CloneContext& ctx) {
            Codec<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Method(const char* name, void (Owner::*method)()) {
        // Without a parameter the call is accepted only when arg holds the variant's first
        // alternative, and the argument is then ignored.
        info_.methods.push_back(
            {name, "", [](const MethodArg& arg) { return arg.index() == 0; },
             [method](void* obj, const MethodArg&) { (static_cast<T*>(obj)->*method)(); }});
        return *this;
    }

    // A is decayed, so a method taking const std::string& is bound through a std::string copy that
    // lives for the length of the call.
    template <class Owner, class A>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Method(const char* name, void (Owner::*method)(A)) {
        using Arg = std::decay_t<A>;
        static_assert(std::is_arithmetic_v<Arg> || std::is_same_v<Arg, std::string>,
                      "a bound method takes an integer, a number, a bool or a string");
        info_.methods.push_back({name, detail::ParameterName<Arg>(), &detail::AcceptsArgument<Arg>,
                                 [method](void* obj, const MethodArg& arg) {
                                     // Stays zero or empty if arg holds nothing convertible.
                                     // AcceptsArgument, stored beside this function, is how a
                                     // caller finds that out beforehand.
                                     Arg value{};
                                     if (const Arg* a = std::get_if<Arg>(&arg)) {
                                         value = *a;
                                     } else if constexpr (std::is_arithmetic_v<Arg>) {
                                         // Content writes 1 for a float parameter and 1.0 for an int one.
                                         if (const int* i = std::get_if<int>(&arg))
                                             value = static_cast<Arg>(*i);
                                         if (const float* f = std::get_if<float>(&arg))
                                             value = static_cast<Arg>(*f);
                                     }
                                     (static_cast<T*>(obj)->*method)(value);
                                 }});
        return *this;
    }

    // A check of the whole value once its fields are read (see TypeInfo::check).
    TypeBuilder& Check(void (*check)(const T& value, LoadContext& ctx)) {
        // Holds one function per type, so a second Check replaces the first.
        info_.check = [check](const void* obj, LoadContext& ctx) { check(*static_cast<const T*>(obj), ctx); };
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
TypeInfo* BuildType(const char* name, const char* origin, void (*reflect)(TypeBuilder<T>&)) {
    auto* info = new TypeInfo();  // lives for the whole process
    info->name = name;
    info->origin = origin;
    // Asking the base for its StaticType() builds it first if needed. Plain structs made with
    // VT_STRUCT declare no Super and skip this.
    if constexpr (requires { T::Super::StaticType(); }) info->base = &T::Super::StaticType();
    // Only concrete objects with a default constructor get a create function; abstract bases and
    // plain structs are described but cannot be made through it.
    if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        info->create = [] { return std::unique_ptr<Object>(new T()); };
    }
    TypeBuilder<T> builder(*info);
    reflect(builder);
    // Added after the reflect body has run, so the registry receives a description with its fields
    // and methods in place.
    Reflection::Add(info);
    return info;
}

}  // namespace vt
