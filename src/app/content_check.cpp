#include "app/content_check.h"

#include <algorithm>
#include <cstdio>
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

}  // namespace

int CheckContent(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir / "scenes")) {
        std::fprintf(stderr, "check-content: %s has no scenes folder; pass the content folder\n", dir.c_str());
        return 1;
    }
    // Errors are listed once below, not echoed by the log as well.
    vt::Log::SetSink([](vt::LogLevel, std::string_view) {});
    std::vector<std::string> errors;
    int scenes = 0, prefabs = 0;
    for (const auto& file : JsonFiles(dir / "prefabs")) {
        vt::World world({.contentDir = dir});
        std::string err;
        world.GetAssets().LoadPrefab(std::filesystem::relative(file, dir).string(), &err);
        if (!err.empty() && world.GetAssets().Errors().empty()) errors.push_back(err);
        for (auto& e : world.GetAssets().Errors()) errors.push_back(e);
        ++prefabs;
    }
    for (const auto& file : JsonFiles(dir / "scenes")) {
        vt::World world({.contentDir = dir});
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
