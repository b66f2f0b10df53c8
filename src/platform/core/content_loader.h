#pragma once
// Builds objects from JSON content (scenes and prefabs) and copies object hierarchies.
//
// Scene file: { "objects": [ <object>, ... ] }. Prefab file: one <object>.
// <object>: { "name", "tag", "layer" (number or name), "active", "position", "rotation" (Euler degrees),
//             "scale", "components": [ { "type": "Name", "<Field>": value, ... } ], "children": [ ... ] }
//        or { "prefab": "prefabs/x.json", any of the keys above, "overrides": { "Child/Path#Type": { fields
//        },
//             "Child/Path": { "active", "position", "rotation", "scale", "name", "tag", "layer" } } }
// References are paths from the file's top-level objects ("Canvas/Bar#Image"), "@prefabs/x.json[#Type]" for
// a template, or asset paths ("sprites/x.png") for asset fields. Comments are allowed.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/game_object.h"

namespace vt {

class World;

// Reads a JSON file that may hold comments; nullopt with a message when missing or malformed.
bool ReadContentJson(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// Builds the top-level objects of a scene file; objects are not awakened (the caller holds a batch).
std::vector<GameObject*> LoadSceneFile(World& world, const std::filesystem::path& file,
                                       std::vector<std::string>& errors);
// Builds a prefab's template (slot Template); null when the file cannot be read.
GameObject* LoadPrefabFile(World& world, const std::filesystem::path& file, const std::string& displayName,
                           std::vector<std::string>& errors);
// Copies an object hierarchy with its components and field values; references into the copied hierarchy
// are pointed at the copies. No lifecycle callbacks run here.
GameObject& CloneHierarchy(World& world, const GameObject& original, Transform* parent,
                           SceneSlot slot = SceneSlot::Active);

}  // namespace vt
