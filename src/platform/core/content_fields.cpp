// The pieces every content reader shares: reading a content file, placing its errors, and reading and
// copying the reflected fields of a value.

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/core/content_loader.h"

namespace vt {

using nlohmann::json;

bool ReadContentJson(const std::filesystem::path& file, json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // The third argument makes a syntax error throw, which the handler below turns into a
        // message.
        out = json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {  // a syntax error, or a number no double can hold
        error = file.string() + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

// Joins the parts that are set: with fields "states", "[2]" and "camera" the place reads
// "states[2].camera", as an index takes no dot before it.
void LoadContext::Error(std::string_view message) {
    std::string where = file;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!fieldPath.empty()) {
        where += ": ";
        for (size_t i = 0; i < fieldPath.size(); ++i) {
            if (i > 0 && fieldPath[i][0] != '[') where += '.';
            where += fieldPath[i];
        }
    }
    errors.push_back(where + ": " + std::string(message));
}

void LoadContext::PushField(std::string_view name) {
    fieldPath.emplace_back(name);
}
void LoadContext::PopField() {
    fieldPath.pop_back();
}

bool IsAssetType(const TypeInfo& type) {
    return type.IsA(Asset::StaticType());
}

// Accepts a listed name or a listed whole number. Anything else records an error and returns
// nullopt, leaving the caller to decide what the value becomes.
std::optional<int64_t> detail::ReadEnum(const EnumNames& names, const json& v, LoadContext& ctx) {
    if (v.is_string()) {
        const std::string& name = v.get_ref<const std::string&>();
        if (const EnumNames::Value* found = names.Find(name)) return found->value;
        ctx.Error("'" + name + "' is not a " + names.type + ": use one of " + names.List());
    } else if (v.is_number_integer()) {
        // An unsigned number above INT64_MAX would wrap when read as signed: 18446744073709551615
        // would turn into -1 and could match a listed value.
        const bool fits = !v.is_number_unsigned() || v.get<uint64_t>() <= INT64_MAX;
        if (fits && names.Find(v.get<int64_t>())) return v.get<int64_t>();
        ctx.Error(v.dump() + " is not a " + names.type + ": use one of " + names.List());
    } else {
        ctx.Error("expected a " + names.type + ": one of " + names.List() + ", by name or number");
    }
    return std::nullopt;
}

// Walks the JSON members, not the type's fields, so a field the content leaves out keeps the value
// obj already had. obj must really be of the given type, since the readers get it as a bare
// pointer.
void ReadFields(const TypeInfo& type, void* obj, const json& members, LoadContext& ctx,
                std::initializer_list<std::string_view> ignored) {
    // ctx may already hold errors from other values, so only growth during this call counts.
    const size_t errorsBefore = ctx.errors.size();
    for (auto it = members.begin(); it != members.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
        const FieldInfo* field = type.FindField(key);
        ctx.PushField(key);
        if (!field)
            ctx.Error("unknown field of " + type.name);
        else
            field->read(obj, it.value(), ctx);
        ctx.PopField();
    }
    // A value with a broken field is not checked as a whole: that would only repeat the first error.
    if (ctx.errors.size() != errorsBefore) return;
    // Runs the checks from the type itself up through its bases, after all members are read, so a
    // check can compare fields with each other.
    for (const TypeInfo* t = &type; t; t = t->base) {
        if (t->check) t->check(obj, ctx);
    }
}

// dst and src must both be of the given type. ctx lets a copied reference point at the clone's own
// object instead of the original's.
void CopyFields(const TypeInfo& type, void* dst, const void* src, const CloneContext& ctx) {
    type.ForEachField([&](const FieldInfo& f) { f.copy(dst, src, ctx); });
}

}  // namespace vt
