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

// A file's name as the report shows it: relative to the content folder (worked out from the names alone,
// so a path the filesystem refuses still gets a name).
std::string Shown(const std::filesystem::path& file, const std::filesystem::path& contentDir) {
    std::filesystem::path relative = file.lexically_relative(contentDir);
    return relative.empty() ? file.string() : relative.string();
}

// The JSON files below dir, sorted. Entries the filesystem refuses to look at are content errors naming
// them: the walk goes on past one it cannot tell the kind of (a link that points at itself), and stops at a
// folder it cannot list.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir,
                                             const std::filesystem::path& contentDir,
                                             std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    auto unreadable = [&](const std::filesystem::path& at, const std::error_code& error) {
        errors.push_back(Shown(at, contentDir) + ": cannot be read (" + error.message() +
                         "); fix or remove it");
    };
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return files;
    std::filesystem::recursive_directory_iterator it(dir, error), end;
    if (error) unreadable(dir, error);
    std::filesystem::path last = dir;  // a failed step is the one into the entry seen last
    for (; it != end; it.increment(error)) {
        if (error) {
            unreadable(last, error);
            break;
        }
        const std::filesystem::directory_entry& entry = *it;
        last = entry.path();
        std::error_code status;
        bool regular = entry.is_regular_file(status);
        if (status)
            unreadable(entry.path(), status);
        else if (regular && entry.path().extension() == ".json")
            files.push_back(entry.path());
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
    std::error_code error;
    if (!std::filesystem::is_directory(dir / "scenes", error)) {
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
    for (const auto& file : JsonFiles(dir / "prefabs", dir, errors)) {
        vt::World world({.contentDir = dir, .dataDir = data.Path()});
        std::string err;
        world.GetAssets().LoadPrefab(Shown(file, dir), &err);
        if (!err.empty() && world.GetAssets().Errors().empty()) errors.push_back(err);
        for (auto& e : world.GetAssets().Errors()) errors.push_back(e);
        ++prefabs;
    }
    for (const auto& file : JsonFiles(dir / "scenes", dir, errors)) {
        vt::World world({.contentDir = dir, .dataDir = data.Path()});
        world.LoadScene(file.stem().string());
        for (auto& e : world.SceneErrors()) errors.push_back(e);
        for (auto& e : world.GetAssets().Errors()) errors.push_back(e);
        ++scenes;
    }
    vt::Log::SetSink({});
    std::sort(errors.begin(), errors.end());
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    for (auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("check-content: %d scenes, %d prefabs, %zu errors\n", scenes, prefabs, errors.size());
    return errors.empty() ? 0 : 1;
}

}  // namespace app
