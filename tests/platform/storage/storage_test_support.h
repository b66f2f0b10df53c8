#pragma once
// Small helpers for tests that touch saved files: reading and writing raw bytes, and snapshots of a
// folder to show that a failed operation changed nothing.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "support/test_world.h"

namespace vt::testing {

namespace fs = std::filesystem;

// The suite's own temporary folder and log capture serve here too.
using TempFolder = ::test::TempDir;
using LogLine = ::test::LogLine;
using LogCapture = ::test::LogCapture;

inline std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteRaw(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Every file under `folder` with its bytes, to show that a failed operation changed nothing.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files[entry.path().string()] = entry.is_regular_file() ? ReadAll(entry.path()) : "<folder>";
    }
    return files;
}

// Files kept aside for `file`: its name followed by ".corrupt-".
inline std::vector<fs::path> CorruptCopiesOf(const fs::path& file) {
    std::vector<fs::path> copies;
    std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) copies.push_back(entry.path());
    }
    return copies;
}

}  // namespace vt::testing
