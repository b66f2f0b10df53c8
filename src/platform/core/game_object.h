#pragma once
// A scene object: name, tag, layer, activation, a transform and components. The world owns it.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/type_builder.h"

namespace vt {

class Component;
class Transform;
class World;

// Which group of objects an object belongs to; a scene load destroys the objects of the old scene.
enum class SceneSlot : uint8_t {
    Template,    // templates and assets: never updated, never destroyed by a scene load
    Persistent,  // survives scene loads
    Active,      // belongs to the active scene
};

class GameObject final : public Object {
    VT_TYPE(GameObject, Object)

public:
    GameObject();
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& GetWorld() const { return *world_; }
    Transform& GetTransform() const { return *transform_; }
    SceneSlot Slot() const { return slot_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(T::StaticType()));
    }
    Component& AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    Component* GetComponent(const TypeInfo& type) const;
    // Searches this object, then its children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
    }
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(GetComponentInParent(T::StaticType()));
    }
    Component* GetComponentInParent(const TypeInfo& type) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(T::StaticType(), includeInactive,
                          [&out](Component* c) { out.push_back(static_cast<T*>(c)); });
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Child by slash-separated path of names, relative to this object.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Leaf".
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    void CollectInChildren(const TypeInfo& type, bool includeInactive,
                           const std::function<void(Component*)>& fn) const;

    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    SceneSlot slot_ = SceneSlot::Active;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    size_t worldIndex_ = 0;
};

}  // namespace vt
