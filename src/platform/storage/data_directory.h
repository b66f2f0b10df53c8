#pragma once

#include <filesystem>
#include <optional>

namespace vt {

// The folder for saved records and settings: `override` when given (the --data-dir option), else
// $XDG_DATA_HOME/vantorra, else ~/.local/share/vantorra. The folder is created if missing; if that
// fails an error is logged and the path is returned anyway, so each later save reports its own failure.
std::filesystem::path DataDirectory(const std::optional<std::filesystem::path>& override);

}  // namespace vt
