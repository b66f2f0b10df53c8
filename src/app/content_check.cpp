#include "app/content_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace app {
namespace {

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(dir)) return files;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Loading a scene wakes its components, and some read and write saved records: they get a folder of
// their own, removed afterwards, so a check never touches the player's saves.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "vantorra-check-XXXXXX").string();
        if (!error && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (path_) std::filesystem::remove_all(*path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::optional<std::filesystem::path>& Path() const { return path_; }

private:
    std::optional<std::filesystem::path> path_;
};

}  // namespace

int CheckContent(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir / "scenes")) {
        std::fprintf(stderr, "check-content: %s has no scenes folder; pass the content folder\n",
                     dir.c_str());
        return 1;
    }
    const ScratchFolder data;
    if (!data.Path()) {
        std::fprintf(stderr, "check-content: cannot make a scratch folder for saved records\n");
        return 1;
    }
    // Errors are listed once below, not echoed by the log as well.
    vt::Log::SetSink([](vt::LogLevel, std::string_view) {});
    std::vector<std::string> errors;
    int scenes = 0, prefabs = 0;
    for (const auto& file : JsonFiles(dir / "prefabs")) {
        vt::World world({.contentDir = dir, .dataDir = data.Path()});
        std::string err;
        world.GetAssets().LoadPrefab(std::filesystem::relative(file, dir).string(), &err);
        if (!err.empty() && world.GetAssets().Errors().empty()) errors.push_back(err);
        for (auto& e : world.GetAssets().Errors()) errors.push_back(e);
        ++prefabs;
    }
    for (const auto& file : JsonFiles(dir / "scenes")) {
        vt::World world({.contentDir = dir, .dataDir = data.Path()});
        world.LoadScene(file.stem().string());
        for (auto& e : world.SceneErrors()) errors.push_back(e);
        for (auto& e : world.GetAssets().Errors()) errors.push_back(e);
        ++scenes;
    }
    std::sort(errors.begin(), errors.end());
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    for (auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("check-content: %d scenes, %d prefabs, %zu errors\n", scenes, prefabs, errors.size());
    return errors.empty() ? 0 : 1;
}

}  // namespace app
