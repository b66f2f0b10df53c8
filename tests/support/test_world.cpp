/*
 * Implements the helpers that isolate tests: private folders, a world with its own data directory,
 * and a log sink that records lines.
 */
#include "support/test_world.h"

#include <unistd.h>
#include <atomic>
#include <fstream>

#include "platform/core/log.h"

namespace test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates parallel test processes, the counter separates folders within one.
    path_ = std::filesystem::temp_directory_path() /
            ("vantorra-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code the removal reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written before the
    // path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

TestWorld::TestWorld(std::filesystem::path contentDir, uint64_t seed)
    : world({.contentDir = std::move(contentDir), .seed = seed, .dataDir = data.Path()}) {}

LogCapture::LogCapture() {
    // The sink holds `this`, so the destructor must replace it.
    vt::Log::SetSink([this](vt::LogLevel level, std::string_view m) {
        lines_.push_back({level, std::string(m)});
    });
}

LogCapture::~LogCapture() {
    vt::Log::SetSink({});
}

size_t LogCapture::Count(const std::string& fragment) const {
    size_t n = 0;
    for (auto& l : lines_) n += l.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace test
