#include "platform/storage/data_directory.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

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
    return fs::current_path(error) / "vantorra-data";
}

}  // namespace

fs::path DataDirectory(const std::optional<fs::path>& override) {
    fs::path directory = override ? *override : DefaultDirectory();
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) Log::Error("Cannot create the data folder \"" + directory.string() + "\": " + error.message());
    return directory;
}

}  // namespace vt
