/*
 * Turns JSON scene and prefab files into objects in two passes. FileBuilder::Build creates the
 * objects and components recursively and queues the component fields and prefab overrides;
 * ReadPending then reads the queue, when references can find their targets. The queue points into
 * the parsed document, so the document must outlive it. A prefab entry is built by copying its
 * template through CloneHierarchy, which also has two passes: CopyObjects makes the copies and
 * fills a map, then CopyFields uses the map to redirect references. A bad entry adds an error and
 * is skipped while the rest of the file still loads.
 */
#include "platform/core/content_loader.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vt {

using nlohmann::json;

namespace {

// Copies keep a map from every original object and component to its copy.
class CloneMap final : public CloneContext {
public:
    Object* Remap(Object* original) const override {
        if (!original) return nullptr;
        auto it = map.find(original);
        // An object outside the copied hierarchy is not in the map and is returned as it is, so a
        // copied reference to an outside object goes on pointing at that object.
        return it == map.end() ? original : it->second;
    }
    std::unordered_map<const Object*, Object*> map;
    // The top copy: the one copy that may sit inside the original (a copy placed under itself).
    const GameObject* rootCopy = nullptr;
};

// First pass of a copy, depth-first. It carries over the object's own values and adds components
// of the same types, but leaves their fields for later: each copy and its source go into pairs for
// CloneHierarchy to finish.
GameObject& CopyObjects(World& world, const GameObject& src, Transform* parent, SceneSlot slot, CloneMap& map,
                        std::vector<std::pair<Component*, const Component*>>& pairs) {
    GameObject& dst = world.CreateObject(src.name, parent, slot);
    dst.tag = src.tag;
    dst.layer = src.layer;
    const Transform& st = src.GetTransform();
    Transform& dt = dst.GetTransform();
    dt.SetLocalPosition(st.LocalPosition());
    dt.SetLocalRotation(st.LocalRotation());
    dt.SetLocalScale(st.LocalScale());
    // Set by the outermost call alone, since the recursive calls find it filled. It must be set
    // before the child loop below compares against it.
    if (!map.rootCopy) map.rootCopy = &dst;
    map.map[&src] = &dst;
    // The transform's local values are already copied, so it needs no entry in pairs, but
    // references to it must still be redirected.
    map.map[&st] = &dt;
    for (auto& c : src.Components()) {
        // The new object already has its transform, so copying this one would add a second.
        // Components that are no longer alive are left out.
        if (c.get() == &st || !c->Alive()) continue;
        Component& copy = dst.AddComponent(c->GetType());
        copy.SetEnabled(c->Enabled());
        map.map[c.get()] = &copy;
        pairs.emplace_back(&copy, c.get());
    }
    for (Transform* child : st.Children()) {
        const GameObject& original = child->GetGameObject();
        // When the copy is placed inside the original, it shows up among the children being
        // walked. Without this test the recursion would copy the copy, and go on without end.
        if (original.Alive() && &original != map.rootCopy)
            CopyObjects(world, original, &dt, slot, map, pairs);
    }
    dst.SetActive(src.ActiveSelf());
    return dst;
}

// Builds the objects of one file and serves as the context that resolves references while fields
// are read. The caller must fill roots between Build and ReadPending, because paths are looked up
// from there.
class FileBuilder final : public LoadContext {
public:
    FileBuilder(World& world, std::string displayName, SceneSlot slot) : world_(world), slot_(slot) {
        file = std::move(displayName);
    }

    // Creates one object and, through recursion, its children. Returns null when the description
    // is not an object or its prefab cannot be used; the children listed under it are then not
    // built either.
    GameObject* Build(const json& desc, Transform* parent) {
        if (!desc.is_object()) {
            Error("expected an object description");
            return nullptr;
        }
        // This name serves the error path and a newly created object. A prefab instance without a
        // "name" key appears as "Object" in the path, while the copy keeps its template's name.
        const std::string name = desc.contains("name") && desc["name"].is_string()
                                     ? desc["name"].get<std::string>()
                                     : std::string("Object");
        const std::string savedPath = objectPath;
        objectPath = parent ? objectPath + "/" + name : name;

        GameObject* obj = nullptr;
        if (desc.contains("prefab")) {
            obj = Instance(desc, parent);
        } else {
            obj = &world_.CreateObject(name, parent, slot_);
            if (desc.contains("components")) AddComponents(*obj, desc["components"]);
        }
        if (obj) {
            // Runs after Instance so that the keys written beside "prefab" replace the template's
            // values. The skipped keys have their own handling here; without the list they would
            // be reported as unknown.
            ApplyObjectKeys(*obj, desc, {"prefab", "overrides", "components", "children"});
            if (desc.contains("children")) {
                const json& children = desc["children"];
                if (!children.is_array()) {
                    Error("children: expected an array");
                } else {
                    // The result is not needed: a child that fails has reported its error, and its
                    // siblings are still built.
                    for (const json& c : children) Build(c, &obj->GetTransform());
                }
            }
        }
        objectPath = savedPath;
        return obj;
    }

    // Field values are read once every object of the file exists, so references can point anywhere in it.
    void ReadPending() {
        for (auto& p : pending_) {
            objectPath = p.objectPath;
            if (p.component) {
                const TypeInfo& type = p.component->GetType();
                // For an entry of a "components" array, AddComponents has already used these two
                // keys, and they are not fields of the type.
                ReadFields(type, p.component, *p.members, *this, {"type", "enabled"});
            } else {
                // Nothing is skipped here, so an object override that holds a key such as
                // "children" gets an error.
                ApplyObjectKeys(*p.object, *p.members, {});
            }
        }
        objectPath.clear();
    }

    // Splits the path at the first '#': "Canvas/Bar#Image" gives the object "Canvas/Bar" and the
    // type "Image". Without a '#' the whole path names the object, and the type wanted by the
    // field is used.
    Object* ResolveReference(std::string_view path, const TypeInfo& wanted) override {
        std::string_view objectPart = path.substr(0, path.find('#'));
        std::string_view typePart =
            path.find('#') == std::string_view::npos ? std::string_view{} : path.substr(path.find('#') + 1);
        GameObject* target = nullptr;
        if (!objectPart.empty() && objectPart[0] == '@') {
            std::string err;
            // The reference goes to the template itself; no instance is made for it.
            target = world_.GetAssets().LoadPrefab(objectPart.substr(1), &err);
            if (!target) {
                Error(err);
                return nullptr;
            }
        } else {
            std::string ambiguous;
            target = FindInFile(objectPart, ambiguous);
            if (!target) {
                Error(ambiguous.empty() ? "no object at path '" + std::string(objectPart) + "'" : ambiguous);
                return nullptr;
            }
        }
        const TypeInfo* type = &wanted;
        if (!typePart.empty()) {
            type = Reflection::Find(typePart);
            // A named type may be the wanted type or one derived from it, so a field of a base
            // type can pick one particular component.
            if (!type || !type->IsA(wanted)) {
                Error("'" + std::string(typePart) + "' is not a " + wanted.name);
                return nullptr;
            }
        }
        // A GameObject is not one of its own components, so it is returned directly; other types
        // are looked up on the target.
        if (type->IsA(GameObject::StaticType())) return target;
        Component* c = target->GetComponent(*type);
        if (!c) Error("object '" + std::string(objectPart) + "' has no " + type->name);
        return c;
    }

    Object* ResolveAsset(std::string_view path, const TypeInfo& wanted) override {
        std::string err;
        Object* asset = world_.GetAssets().Load(path, wanted, &err);
        if (!asset) Error(err);
        return asset;
    }

    std::vector<GameObject*> roots;

private:
    // A value to read in the second pass. Either component or object is set, which tells
    // ReadPending how to read the members. The members pointer refers to a node of the parsed
    // document, which must not change or go away before then.
    struct Pending {
        Component* component = nullptr;
        GameObject* object = nullptr;
        const json* members = nullptr;
        std::string objectPath;
    };

    static std::vector<GameObject*> ChildrenOf(const GameObject& obj) {
        std::vector<GameObject*> out;
        for (Transform* t : obj.GetTransform().Children()) out.push_back(&t->GetGameObject());
        return out;
    }

    // Follows a path of names from the given siblings down: under (when given) is the object they are the
    // children of. Null when a name is missing, or, with the reason in ambiguous, when two siblings share a
    // name on the way: either could be the one meant.
    static GameObject* Walk(std::vector<GameObject*> siblings, const GameObject* under, std::string_view path,
                            std::string& ambiguous) {
        // The loop eats path from the front, so the full text is kept for the message.
        const std::string full(path);
        GameObject* at = nullptr;
        while (!path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            // Empty and "." parts are passed over, so "./A//B" means "A/B". A path with no other
            // parts yields null, which is why callers handle an empty path or "." themselves.
            if (part.empty() || part == ".") continue;
            // Collects all matches instead of stopping at the first, since a second one makes the
            // path ambiguous. Positions are reported from one: matches at indexes 0 and 2 read as
            // "1 and 3".
            std::vector<size_t> named;
            for (size_t i = 0; i < siblings.size(); ++i) {
                if (siblings[i]->name == part) named.push_back(i);
            }
            if (named.empty()) return nullptr;
            if (named.size() > 1) {
                const std::string which = under ? "children " : "top-level objects ";
                const std::string of = under ? " of '" + under->Path() + "'" : "";
                ambiguous = "'" + full + "' is ambiguous: " + which + std::to_string(named[0] + 1) + " and " +
                            std::to_string(named[1] + 1) + of + " are both named '" + std::string(part) +
                            "'; give them different names";
                return nullptr;
            }
            under = at = siblings[named[0]];
            siblings = ChildrenOf(*at);
        }
        return at;
    }

    // Paths start at the file's top-level objects; a prefab's may also start below its single root.
    GameObject* FindInFile(std::string_view path, std::string& ambiguous) const {
        // With a single root "Canvas" that has a child "Bar", the path "Canvas/Bar" is found here
        // and plain "Bar" by the second walk below.
        if (GameObject* found = Walk(roots, nullptr, path, ambiguous)) return found;
        // An ambiguous path stops here, so that the second walk cannot hide the reason by finding
        // some other object.
        if (roots.size() != 1 || !ambiguous.empty()) return nullptr;
        if (path.empty() || path == ".") return roots[0];
        return Walk(ChildrenOf(*roots[0]), roots[0], path, ambiguous);
    }

    // Places a copy of a template and queues its overrides. A problem in the overrides still
    // returns the copy; null means there is no template to copy.
    GameObject* Instance(const json& desc, Transform* parent) {
        if (!desc["prefab"].is_string()) {
            Error("prefab: expected a path");
            return nullptr;
        }
        std::string err;
        GameObject* tmpl = world_.GetAssets().LoadPrefab(desc["prefab"].get<std::string>(), &err);
        if (!tmpl) {
            Error(err);
            return nullptr;
        }
        // The copy takes the slot of the file being built, so a prefab nested in a prefab file
        // becomes part of that file's template.
        GameObject& obj = CloneHierarchy(world_, *tmpl, parent, slot_);
        if (desc.contains("overrides")) {
            const json& overrides = desc["overrides"];
            if (!overrides.is_object()) {
                Error("overrides: expected an object");
                return &obj;
            }
            // Targets are looked up now but values are read later. At this point the copy holds
            // just what the prefab gave it, so keys use the prefab's own names, unaffected by
            // renames in the overrides or by children the file adds. The key "Bar#Image" finds the
            // child "Bar" and queues fields for its Image component.
            for (auto it = overrides.begin(); it != overrides.end(); ++it) {
                const std::string& key = it.key();
                std::string_view objectPart = std::string_view(key).substr(0, key.find('#'));
                std::string ambiguous;
                // Walk returns null for these two forms, so the copy's root is chosen here. A key
                // such as "#Image" therefore means a component of the root itself.
                GameObject* target = objectPart.empty() || objectPart == "."
                                         ? &obj
                                         : Walk(ChildrenOf(obj), &obj, objectPart, ambiguous);
                if (!target) {
                    Error("overrides: " + (ambiguous.empty()
                                               ? "no object '" + std::string(objectPart) + "' in the prefab"
                                               : ambiguous));
                    continue;
                }
                if (key.find('#') == std::string::npos) {
                    pending_.push_back(
                        {nullptr, target, &it.value(), objectPath + "/" + std::string(objectPart)});
                    continue;
                }
                const TypeInfo* type = Reflection::Find(std::string_view(key).substr(key.find('#') + 1));
                // An override changes a component the prefab already has; it does not add one.
                Component* c = type ? target->GetComponent(*type) : nullptr;
                if (!c) {
                    Error("overrides: '" + key + "' names no component of the prefab");
                    continue;
                }
                if (!it.value().is_object()) {
                    Error("overrides: '" + key + "' expected an object of fields");
                    continue;
                }
                pending_.push_back({c, nullptr, &it.value(), objectPath + "/" + key});
            }
        }
        return &obj;
    }

    // Components are created at once and their fields queued, so a reference can reach a component
    // that comes later in the file.
    void AddComponents(GameObject& obj, const json& list) {
        if (!list.is_array()) {
            Error("components: expected an array");
            return;
        }
        for (const json& desc : list) {
            if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
                Error("components: each entry needs a \"type\"");
                continue;
            }
            const std::string& typeName = desc["type"].get_ref<const std::string&>();
            const TypeInfo* type = Reflection::Find(typeName);
            // GameObject::AddComponent aborts the program on a type it cannot create, so a wrong
            // name in content must be caught here. Transform is refused because the object already
            // has one, which is set through "position", "rotation" and "scale".
            if (!type || !type->create || !type->IsA(Component::StaticType()) ||
                type == &Transform::StaticType()) {
                Error("unknown component type '" + typeName + "'");
                continue;
            }
            Component& c = obj.AddComponent(*type);
            if (desc.contains("enabled")) {
                if (desc["enabled"].is_boolean())
                    c.SetEnabled(desc["enabled"].get<bool>());
                else
                    Error(typeName + ".enabled: expected true or false");
            }
            pending_.push_back({&c, nullptr, &desc, objectPath});
        }
    }

    // Applies an object's own keys, both for a description in Build and for a queued object
    // override in ReadPending.
    void ApplyObjectKeys(GameObject& obj, const json& desc, std::initializer_list<std::string_view> skip) {
        Transform& t = obj.GetTransform();
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
            // Each PushField needs the PopField at the end of the loop body. The skip test comes
            // before it, so a skipped key leaves the field path balanced.
            PushField(key);
            if (key == "name") {
                Codec<std::string>::Read(obj.name, v, *this);
            } else if (key == "tag") {
                Codec<std::string>::Read(obj.tag, v, *this);
            } else if (key == "layer") {
                if (v.is_string()) {
                    // A negative index means the name is unknown; the object then keeps the layer
                    // it had.
                    int layer = world_.GetAssets().LayerIndex(v.get<std::string>());
                    if (layer < 0)
                        Error("unknown layer name");
                    else
                        obj.layer = layer;
                } else {
                    Codec<int>::Read(obj.layer, v, *this);
                    if (obj.layer < 0 || obj.layer > 31) Error("layer must be 0 to 31");
                }
            } else if (key == "active") {
                bool active = true;
                Codec<bool>::Read(active, v, *this);
                obj.SetActive(active);
            } else if (key == "position") {
                Vec3 p = t.LocalPosition();
                Codec<Vec3>::Read(p, v, *this);
                t.SetLocalPosition(p);
            } else if (key == "rotation") {
                Quat q = t.LocalRotation();
                Codec<Quat>::Read(q, v, *this);
                t.SetLocalRotation(q);
            } else if (key == "scale") {
                Vec3 s = t.LocalScale();
                Codec<Vec3>::Read(s, v, *this);
                t.SetLocalScale(s);
            } else {
                Error("unknown object key");
            }
            PopField();
        }
    }

    World& world_;
    SceneSlot slot_;
    std::vector<Pending> pending_;
};

}  // namespace

std::vector<GameObject*> LoadSceneFile(World& world, const std::filesystem::path& file,
                                       std::vector<std::string>& errors) {
    json doc;
    std::string error;
    if (!ReadContentJson(file, doc, error)) {
        errors.push_back(error);
        return {};
    }
    // Named from the paths alone: asking the filesystem could fail on a name it refuses.
    std::filesystem::path relative = file.lexically_relative(world.GetAssets().ContentDir());
    // The relative path is empty when none can be formed, for example between different drives;
    // the full path is shown instead.
    std::string display = relative.empty() ? file.string() : relative.string();
    FileBuilder builder(world, display, SceneSlot::Active);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        builder.Error("a scene file needs an \"objects\" array");
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // An unknown key is reported but does not stop the objects from loading.
            if (it.key() != "objects") builder.Error("unknown scene key '" + it.key() + "'");
        }
        for (const json& desc : doc["objects"]) {
            // Roots are gathered as they are built, and the whole list is ready before
            // ReadPending, so the first object can refer to the last.
            if (GameObject* root = builder.Build(desc, nullptr)) builder.roots.push_back(root);
        }
        builder.ReadPending();
    }
    errors.insert(errors.end(), builder.errors.begin(), builder.errors.end());
    return builder.roots;
}

GameObject* LoadPrefabFile(World& world, const std::filesystem::path& file, const std::string& displayName,
                           std::vector<std::string>& errors) {
    json doc;
    std::string error;
    if (!ReadContentJson(file, doc, error)) {
        errors.push_back(error);
        return nullptr;
    }
    FileBuilder builder(world, displayName, SceneSlot::Template);
    // The batch covers both passes, so it does not end while fields are still unread.
    world.BeginBatch();
    GameObject* root = builder.Build(doc, nullptr);
    if (root) {
        builder.roots.push_back(root);
        builder.ReadPending();
    }
    world.EndBatch({});
    errors.insert(errors.end(), builder.errors.begin(), builder.errors.end());
    // The template is returned even when errors were added, so a caller must look at errors to
    // learn whether all of it was read.
    return root;
}

GameObject& CloneHierarchy(World& world, const GameObject& original, Transform* parent, SceneSlot slot) {
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    world.BeginBatch();
    GameObject& copy = CopyObjects(world, original, parent, slot, map, pairs);
    // Must wait until the whole hierarchy is copied: a reference to an object not yet in the map
    // would stay on the original. If a root's field points at its child, the map now leads to the
    // child's copy.
    for (auto& [dst, src] : pairs) CopyFields(dst->GetType(), dst, src, map);
    world.EndBatch({});
    return copy;
}

}  // namespace vt
