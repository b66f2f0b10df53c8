#pragma once
#include <filesystem>

namespace app {
// Loads every scene and prefab under dir; prints each error (file, object path, field). Exit code 0 or 1.
int CheckContent(const std::filesystem::path& dir);
}  // namespace app
