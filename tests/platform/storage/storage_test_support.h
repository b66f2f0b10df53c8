#pragma once
// Small helpers for tests that touch saved files: a private folder that cleans itself up and a log
// capture.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace vt::testing {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "vantorra-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return path_; }
    fs::path operator/(std::string_view name) const { return path_ / name; }

private:
    fs::path path_;
};

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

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
