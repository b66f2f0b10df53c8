/*
 * Turns content paths into objects that are loaded once and then found by path. Load picks a
 * reader by file extension, while LoadPrefab hands the file to the prefab loader; both look in
 * their map first, then check the path and the file. A data record can name further assets, so
 * Load may run again inside itself, and lists of the paths in progress stop cycles. A failed load
 * returns null with a message, whereas field errors in something that still loads are logged and
 * gathered in errors_.
 */
#include "platform/core/assets.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace vt {

VT_REFLECT(Asset) {}
VT_REFLECT(Sprite) {}
VT_REFLECT(AudioClip) {}
VT_REFLECT(DataAsset) {}
VT_REFLECT(Material) {
    type.Field("color", &Material::color)
        .Field("emissionColor", &Material::emissionColor)
        .Field("texture", &Material::texture);
}

namespace {

// Judges the path by its text, one whole part at a time: "a..b.png" passes, but "ui/../a.png" is
// refused even though it would end up inside the folder.
bool EscapesContent(std::string_view path) {
    if (path.empty() || path[0] == '/') return true;
    std::filesystem::path p(path);
    return std::any_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

// Width and height from a PNG header, so layouts know a sprite's size without decoding it.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    // The 24 bytes are the 8-byte signature, the length and type of the first chunk (4 each), then
    // width and height (4 each). A shorter file fails here.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, header)) return false;
    // PNG stores numbers with the highest byte first: bytes 0, 0, 1, 0 give 256.
    auto be = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    width = be(16);
    height = be(20);
    return width > 0 && height > 0;  // a damaged header is not a picture
}

// Empty when file is a regular file; otherwise what is wrong with it, named by its content path. A path the
// filesystem refuses to look at (a name too long, a link that points at itself) is reported, not thrown.
std::string CheckFile(const std::filesystem::path& file, std::string_view kind, std::string_view path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    const std::string named = std::string(kind) + " '" + std::string(path) + "'";
    // Tested before the error code, because status may set one for a missing file too, and that
    // case deserves the plainer message.
    if (status.type() == std::filesystem::file_type::not_found) return named + " not found";
    if (error)
        return named + " cannot be read (" + error.message() + "); check the name and any link on the way";
    if (status.type() != std::filesystem::file_type::regular) return named + " is not a file";
    return {};
}

// Lets the fields of a data record load other assets through the same Assets. A nested failure
// becomes an error on the field being read, and the reference is null.
class AssetFileContext final : public LoadContext {
public:
    AssetFileContext(Assets& assets, std::string name) : assets_(assets) { file = std::move(name); }
    Object* ResolveReference(std::string_view path, const TypeInfo& wanted) override {
        Error("a data record cannot reference scene objects ('" + std::string(path) + "')");
        return nullptr;
    }
    Object* ResolveAsset(std::string_view path, const TypeInfo& wanted) override {
        std::string err;
        Object* a = assets_.Load(path, wanted, &err);
        if (!a) Error(err);
        return a;
    }

private:
    Assets& assets_;
};

}  // namespace

Assets::Assets(World& world, std::filesystem::path contentDir)
    : world_(world), contentDir_(std::move(contentDir)) {}

Assets::~Assets() = default;

// Only successes are stored, so a path that failed is tried again on the next call. The wanted
// type is checked on a stored asset as well, since callers may ask for one path as different
// types.
Object* Assets::Load(std::string_view path, const TypeInfo& wanted, std::string* error) {
    auto fail = [&](std::string message) -> Object* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (auto it = assets_.find(path); it != assets_.end()) {
        if (!it->second->GetType().IsA(wanted))
            return fail("'" + std::string(path) + "' is not a " + wanted.name);
        return it->second.get();
    }
    if (EscapesContent(path))
        return fail("asset path '" + std::string(path) + "' must stay inside the content folder");
    std::filesystem::path file = Resolve(path);
    if (std::string problem = CheckFile(file, "asset", path); !problem.empty()) return fail(problem);

    std::unique_ptr<Asset> asset;
    std::string ext = file.extension().string();
    if (ext == ".png") {
        auto sprite = std::make_unique<Sprite>();
        if (!ReadPngSize(file, sprite->width, sprite->height))
            return fail("'" + std::string(path) + "' is not a PNG file");
        asset = std::move(sprite);
    } else if (ext == ".wav" || ext == ".ogg") {
        asset = std::make_unique<AudioClip>();
    } else if (ext == ".json") {
        // A record enters assets_ only after its fields are read, so the lookup above cannot stop
        // a cycle. If a.json names b.json and b.json names a.json, the second request for a.json
        // ends here instead of recursing without end.
        if (std::find(loadingRecords_.begin(), loadingRecords_.end(), path) != loadingRecords_.end())
            return fail("'" + std::string(path) + "' refers to itself");
        nlohmann::json doc;
        std::string err;
        if (!ReadContentJson(file, doc, err)) return fail(err);
        if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
            return fail("'" + std::string(path) + "' needs a \"type\" naming a data type");
        const TypeInfo* type = Reflection::Find(doc["type"].get<std::string>());
        // The IsA test must precede the downcast of the created object below, which is unchecked.
        if (!type || !type->create || !type->IsA(DataAsset::StaticType()))
            return fail("'" + std::string(path) + "': unknown data type '" + doc["type"].get<std::string>() +
                        "'");
        std::unique_ptr<Object> made = type->create();
        asset.reset(static_cast<Asset*>(made.release()));
        AssetFileContext ctx(*this, std::string(path));
        loadingRecords_.emplace_back(path);
        // "type" has already been used to choose the class; unless ignored, it would be reported
        // as an unknown field.
        ReadFields(*type, asset.get(), doc, ctx, {"type"});
        // Nested loads have removed their own entries by now, so the last one is this record's.
        loadingRecords_.pop_back();
        // Bad fields do not fail the load: the record is kept with whatever could be read.
        for (auto& e : ctx.errors) {
            errors_.push_back(e);
            Log::Error(e);
        }
    } else {
        return fail("'" + std::string(path) + "': unknown kind of asset");
    }
    if (!asset->GetType().IsA(wanted)) return fail("'" + std::string(path) + "' is not a " + wanted.name);
    asset->path = path;
    world_.Register(*asset);
    // Taken before the move below, which leaves asset empty.
    Asset* raw = asset.get();
    assets_.emplace(std::string(path), std::move(asset));
    return raw;
}

// prefabs_ holds only a Ref, so a stored entry can have lost its object and is checked before use.
// Nested prefabs that come back here are caught by loadingPrefabs_, as records are in Load.
GameObject* Assets::LoadPrefab(std::string_view path, std::string* error) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) {
        if (GameObject* kept = it->second.Get()) return kept;
        prefabs_.erase(it);  // game code destroyed the template: build it again
    }
    auto fail = [&](std::string message) -> GameObject* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (EscapesContent(path))
        return fail("prefab path '" + std::string(path) + "' must stay inside the content folder");
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), path) != loadingPrefabs_.end())
        return fail("prefab '" + std::string(path) + "' contains itself");
    std::filesystem::path file = Resolve(path);
    if (std::string problem = CheckFile(file, "prefab", path); !problem.empty()) return fail(problem);
    loadingPrefabs_.emplace_back(path);
    std::vector<std::string> errors;
    GameObject* root = LoadPrefabFile(world_, file, std::string(path), errors);
    loadingPrefabs_.pop_back();
    for (auto& e : errors) {
        errors_.push_back(e);
        Log::Error(e);
    }
    // Errors alone do not mean failure; only a missing root does. The caller then gets the first
    // error, while the full list is already in errors_.
    if (!root)
        return fail(errors.empty() ? "prefab '" + std::string(path) + "' could not be read" : errors.front());
    prefabs_.emplace(std::string(path), Ref<GameObject>(root));
    return root;
}

void Assets::LoadLayerNames() {
    if (!layerNames_.empty()) return;
    // Filling the list before reading also marks the work as done, so a missing or broken file is
    // not read again on each lookup.
    layerNames_.assign(32, std::string());
    layerNames_[0] = "Default";
    nlohmann::json doc;
    std::string err;
    std::filesystem::path file = Resolve("settings/layers.json");
    std::error_code unreadable;
    // The settings file is optional: without it only layer 0 has a name, and no error is recorded.
    if (std::filesystem::status(file, unreadable).type() == std::filesystem::file_type::not_found) return;
    if (!ReadContentJson(file, doc, err)) {
        errors_.push_back(err);
        Log::Error(err);
        return;
    }
    if (!doc.contains("layers") || !doc["layers"].is_array()) return;
    // Entries past the 32nd are ignored, and one that is not a string leaves its slot as it was. A
    // string in the first entry replaces "Default".
    for (size_t i = 0; i < doc["layers"].size() && i < 32; ++i) {
        if (doc["layers"][i].is_string()) layerNames_[i] = doc["layers"][i].get<std::string>();
    }
}

int Assets::LayerIndex(std::string_view name) {
    LoadLayerNames();
    for (size_t i = 0; i < layerNames_.size(); ++i) {
        // Unnamed layers hold empty strings, so an empty name would otherwise match the first of
        // them. For duplicate names the lowest index wins.
        if (!name.empty() && layerNames_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Assets::LayerName(int layer) {
    LoadLayerNames();
    static const std::string none;
    return layer >= 0 && layer < 32 ? layerNames_[static_cast<size_t>(layer)] : none;
}

}  // namespace vt
