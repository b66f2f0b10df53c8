#pragma once
// What a field reader needs while content is loaded, and what a field copier needs while a hierarchy
// is cloned.

#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Object;
class TypeInfo;

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // "Child/Path" (an object of this file) or "Child/Path#Type" (a component on it);
    // "@prefabs/name.json" or "@prefabs/name.json#Type" for a template. Null (with an error) if not found.
    virtual Object* ResolveReference(std::string_view path, const TypeInfo& wanted) = 0;
    // Sprites, clips, materials and data records by content path. Null (with an error) if not found.
    virtual Object* ResolveAsset(std::string_view path, const TypeInfo& wanted) = 0;

    // Records "file: object path: field: message".
    void Error(std::string_view message);
    void PushField(std::string_view name);
    void PopField();
    bool HasErrors() const { return !errors.empty(); }

    std::string file;
    std::string objectPath;
    std::vector<std::string> fieldPath;
    std::vector<std::string> errors;
};

class CloneContext {
public:
    virtual ~CloneContext() = default;
    // The copy of original when it lies inside the cloned hierarchy, else original itself.
    virtual Object* Remap(Object* original) const = 0;
};

}  // namespace vt
