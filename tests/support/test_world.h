#pragma once
// A headless world for tests: fixed 1/60 s frames, a fresh data directory, the real content folder
// (or a test's own). Tests build objects in code and play time forward frame by frame.

#include <filesystem>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace test {

// A fresh, empty directory under the system temp folder, removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // Writes a file below the directory (creating folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

class TestWorld {
public:
    explicit TestWorld(std::filesystem::path contentDir = VANTORRA_CONTENT_DIR, uint64_t seed = 1);

    vt::World& operator*() { return world; }
    vt::World* operator->() { return &world; }

    vt::GameObject& Create(const std::string& name = "Object", vt::Transform* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
    void Frames(int n) { world.Frames(n, kFrame); }
    void Advance(double seconds) { world.Advance(seconds, kFrame); }

    static constexpr float kFrame = 1.0f / 60.0f;
    TempDir data;
    vt::World world;
};

struct LogLine {
    vt::LogLevel level;
    std::string text;
};

// Captures log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // Lines that contain the fragment.
    size_t Count(const std::string& fragment) const;

private:
    std::vector<LogLine> lines_;
};

}  // namespace test
