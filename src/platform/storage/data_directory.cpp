/*
 * Picks the folder for saved data and creates it when needed, handing any trouble back as text
 * beside the path so that the caller decides whether to go on.
 */
#include "platform/storage/data_directory.h"

#include <cstdlib>
#include <system_error>

namespace vt {
namespace {

namespace fs = std::filesystem;

// The XDG rules say a relative value is invalid and must be ignored.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

fs::path DefaultDirectory() {
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *xdg / "vantorra";
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / "vantorra";
    std::error_code error;
    // If the current folder can't be found, current_path gives an empty path, and the result is
    // the relative "vantorra-data".
    return fs::current_path(error) / "vantorra-data";
}

}  // namespace

DataFolder DataDirectory(const std::optional<fs::path>& override) {
    DataFolder folder{override ? *override : DefaultDirectory(), {}};
    std::error_code created, checked;
    fs::create_directories(folder.path, created);
    // The check on the path decides, not the result of the creation, whose error only serves to
    // explain a failed check.
    if (!fs::is_directory(folder.path, checked)) {
        folder.problem = created ? created.message() : checked ? checked.message() : "not a folder";
    }
    return folder;
}

}  // namespace vt
