/*
 * Implements activation, component ownership and lookup for scene objects. An object owns its
 * components, while parents and children are reached through its transform. Changes to activation
 * and new components are passed on to the world, so world_ must be set before either is made. Type
 * lookups skip components marked as being destroyed.
 */
#include "platform/core/game_object.h"

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vt {

VT_REFLECT(GameObject) {}

GameObject::GameObject() = default;

GameObject::~GameObject() {
    // Components go before the object so that their destructors still see it.
    components_.clear();
}

void GameObject::SetActive(bool active) {
    // Setting the same value again does not notify the world.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnHierarchyChanged(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Object> made = type.create ? type.create() : nullptr;
    auto* raw = dynamic_cast<Component*>(made.get());
    if (!raw) std::abort();  // only registered, concrete component types can be added
    made.release();
    // The owner is set before the world is told, so the component can already reach its object
    // during that call.
    raw->gameObject_ = this;
    components_.emplace_back(raw);
    world_->OnComponentAdded(*raw);
    return *raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_) {
        // Derived types match too, and the first match in the order of adding wins.
        if (!c->destroying_ && c->GetType().IsA(type)) return c.get();
    }
    return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // An inactive object ends the search for its whole branch.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = GetComponent(type)) return c;
    for (Transform* child : transform_->Children()) {
        if (Component* c = child->GetGameObject().GetComponentInChildren(type, includeInactive)) return c;
    }
    return nullptr;
}

Component* GameObject::GetComponentInParent(const TypeInfo& type) const {
    for (Transform* t = transform_; t; t = t->Parent()) {
        if (Component* c = t->GetGameObject().GetComponent(type)) return c;
    }
    return nullptr;
}

void GameObject::CollectInChildren(const TypeInfo& type, bool includeInactive,
                                   const std::function<void(Component*)>& fn) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        // The callback must not add components to this object, as that could invalidate the
        // running loop.
        if (!c->destroying_ && c->GetType().IsA(type)) fn(c.get());
    }
    for (Transform* child : transform_->Children()) {
        child->GetGameObject().CollectInChildren(type, includeInactive, fn);
    }
}

// An empty path returns this object. Among children with the same name the first one not being
// destroyed is taken.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        for (Transform* child : at->transform_->Children()) {
            if (child->GetGameObject().name == part && !child->GetGameObject().destroying_) {
                next = &child->GetGameObject();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string p = name;
    // Builds from the leaf upwards: "Leaf", "Child/Leaf", "Root/Child/Leaf".
    for (Transform* t = transform_->Parent(); t; t = t->Parent()) p = t->GetGameObject().name + "/" + p;
    return p;
}

}  // namespace vt
