// Looking objects up: by tag, by path, by type, and the class-wide instances of a world.

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vt {

// Tag, path and type lookups are linear scans that return the first match in list order and null
// on a miss; the tag scans pass over templates, inactive objects and those being destroyed.
GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& g : objects_) {
        if (g->slot_ != SceneSlot::Template && !g->destroying_ && g->activeInHierarchy_ && g->tag == tag)
            return g.get();
    }
    return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    for (auto& g : objects_) {
        if (g->slot_ != SceneSlot::Template && !g->destroying_ && g->activeInHierarchy_ && g->tag == tag)
            out.push_back(g.get());
    }
}

GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    // Without a slash the length is npos, so the head is the whole path.
    std::string_view head = path.substr(0, slash);
    for (auto& g : objects_) {
        // Unlike the tag lookups, inactive roots match too.
        if (g->slot_ == SceneSlot::Template || g->destroying_ || g->transform_->parent_ || g->name != head)
            continue;
        if (slash == std::string_view::npos) return g.get();
        // Roots may share a name: for "A/B", a first "A" lacking "B" does not end the search.
        if (GameObject* found = g->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Component* World::FindObjectOfType(const TypeInfo& type) const {
    for (Component* c : components_) {
        // Entries are null where a component left the list.
        if (c && c->IsActiveAndEnabled() && c->GetType().IsA(type)) return c;
    }
    return nullptr;
}

Component* World::FindInstance(const TypeInfo& type) const {
    for (const ClassInstance& i : instances_) {
        // Types match by address, so a base class does not find an instance registered under a
        // derived one.
        if (i.type == &type) return i.component.Get();
    }
    return nullptr;
}

bool World::RegisterInstance(const TypeInfo& type, Component& component, InstanceRule rule) {
    for (ClassInstance& i : instances_) {
        if (i.type != &type) continue;
        // A destroyed instance reads empty and is replaced even under KeepFirst; registering the
        // same component again succeeds.
        if (rule == InstanceRule::KeepFirst && i.component && i.component.Get() != &component) return false;
        i.component = Ref<Component>(component);
        return true;
    }
    instances_.push_back({&type, Ref<Component>(component)});
    return true;
}

}  // namespace vt
