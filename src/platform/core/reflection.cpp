/*
 * Keeps a process-wide map from type name to type description and answers queries on it.
 * Registration stores the caller's pointer, so a description has to outlive its use through the
 * map. Member lookups start at the type itself and climb the base chain, while field enumeration
 * runs the other way, from the root down. Enum name tables are built separately, from the text of
 * an enumerator list.
 */
#include "platform/core/reflection.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace vt {
namespace {
// Built on first use, because types register during static initialisation and the order of that
// across source files is not fixed. The transparent comparator lets Find take a string_view
// without building a string.
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        // The nearest type wins: a field declared here hides a base field of the same name.
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == method) return &m;
        }
    }
    return nullptr;
}

std::string TypeInfo::MethodList() const {
    std::string out;
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) out += (out.empty() ? "" : ", ") + m.name;
    }
    return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    // Recurses before visiting its own fields, so the root type's fields come first.
    if (base) base->ForEachField(fn);
    for (const FieldInfo& f : fields) fn(f);
}

EnumNames::EnumNames(std::string typeName, std::string_view names, std::vector<int64_t> numbers)
    : type(std::move(typeName)) {
    // The numbers drive the loop, one name being cut off per number. "Box, Sphere" yields "Box",
    // then " Sphere", whose leading space is trimmed below.
    for (int64_t number : numbers) {
        size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        // The last name has no comma: substr above took all that was left, and the rest becomes
        // empty.
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        values.push_back({std::string(name), number});
    }
}

const EnumNames::Value* EnumNames::Find(std::string_view name) const {
    for (const Value& v : values) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

const EnumNames::Value* EnumNames::Find(int64_t value) const {
    // When enumerators share a number, the one listed first is returned.
    for (const Value& v : values) {
        if (v.value == value) return &v;
    }
    return nullptr;
}

std::string EnumNames::List() const {
    std::string out;
    for (const Value& v : values) {
        if (!out.empty()) out += ", ";
        out += v.name + " (" + std::to_string(v.value) + ")";
    }
    return out;
}

void Reflection::Add(TypeInfo* type) {
    if (std::optional<std::string> error = TryAdd(type)) {
        // Called from static initialisation, before any log sink is set up: straight to stderr.
        std::fprintf(stderr, "%s\n", error->c_str());
        std::abort();
    }
}

std::optional<std::string> Reflection::TryAdd(TypeInfo* type) {
    // A taken name leaves the map unchanged, so the first registration stays in force and
    // it->second is the type to name in the message.
    auto [it, inserted] = Types().emplace(type->name, type);
    if (inserted) return std::nullopt;
    return "reflection: type name '" + type->name + "' is registered twice, by " + it->second->origin +
           " and by " + type->origin + "; rename one of the types (content names them by this name)";
}

const TypeInfo* Reflection::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Reflection::All() {
    std::vector<const TypeInfo*> out;
    // Comes out sorted by name, whatever order the types registered in.
    for (auto& [name, type] : Types()) out.push_back(type);
    return out;
}

}  // namespace vt
