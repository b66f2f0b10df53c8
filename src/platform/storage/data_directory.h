#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vt {

struct DataFolder {
    std::filesystem::path path;
    std::string problem;  // empty when `path` is a folder the game can use
};

// The folder for saved records and settings: `override` when given (the --data-dir option), else
// $XDG_DATA_HOME/vantorra, else ~/.local/share/vantorra. The folder is created if missing; when that
// fails, or the path is not a folder, `problem` says why.
DataFolder DataDirectory(const std::optional<std::filesystem::path>& override);

}  // namespace vt
