#pragma once
// Assets live outside any scene and outlive scene loads: prefab templates, sprites, sound clips,
// materials and data records. Content names them by path relative to the content folder.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/type_builder.h"

namespace vt {

class GameObject;
class World;

class Asset : public Object {
    VT_TYPE(Asset, Object)

public:
    std::string path;  // relative to the content folder
};

// A picture for the screen UI and sprite renderers; pixels are loaded by the renderer.
class Sprite final : public Asset {
    VT_TYPE(Sprite, Asset)

public:
    int width = 0;
    int height = 0;
};

class AudioClip final : public Asset {
    VT_TYPE(AudioClip, Asset)
};

// A record of values authored as JSON with a "type" naming a registered data type.
class DataAsset : public Asset {
    VT_TYPE(DataAsset, Asset)
};

class Material final : public DataAsset {
    VT_TYPE(Material, DataAsset)

public:
    Color color = Color::White();
    Color emissionColor = Color::Black();
    Ref<Sprite> texture;
};

class Assets {
public:
    Assets(World& world, std::filesystem::path contentDir);
    ~Assets();

    const std::filesystem::path& ContentDir() const { return contentDir_; }
    std::filesystem::path Resolve(std::string_view relative) const { return contentDir_ / relative; }

    // Loads once and keeps the asset; null with a message in *error when missing or of the wrong type.
    Object* Load(std::string_view path, const TypeInfo& wanted, std::string* error = nullptr);
    template <class T>
    T* Load(std::string_view path, std::string* error = nullptr) {
        return static_cast<T*>(Load(path, T::StaticType(), error));
    }
    // The template object of a prefab file; never updated, copied with World::Instantiate.
    GameObject* LoadPrefab(std::string_view path, std::string* error = nullptr);
    // Layer names from settings/layers.json ({"layers": [32 names]}); -1 for an unknown name.
    int LayerIndex(std::string_view name);
    const std::string& LayerName(int layer);
    // Content errors of every asset loaded so far (prefabs with bad fields still load, like scenes).
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    World& world_;
    std::filesystem::path contentDir_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::map<std::string, Ref<GameObject>, std::less<>> prefabs_;
    std::vector<std::string> errors_;
    std::vector<std::string> layerNames_;
    std::vector<std::string> loadingPrefabs_;  // guards against a prefab that contains itself
    std::vector<std::string> loadingRecords_;  // and a data record that refers to itself
    void LoadLayerNames();
};

}  // namespace vt
