#pragma once
// The writer the file-backed analytics services share: one JSON object per line, appended to one file,
// the keys in the order they were given. Every line starts with "seq" (counting this run's events of the
// file from 1), "time" (wall clock, unix milliseconds), "kind" and "name"; what the event carries follows.
//
// Lines are buffered and written at the latest on Flush (the services call it once per frame), when the
// buffer is large, and in the destructor. Past `maxBytes` the file becomes `<file>.1` (an older `.1`
// becomes `.2`, and so on; kKeptFiles are kept) and writing goes on in a fresh file. A file that cannot
// be written costs one error line; its events are dropped and counted, and the game goes on. With an
// exporter, every line also goes to the collector, tagged with the service it came from.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class AnalyticsExporter;

struct JsonLinesLogOptions {
    std::uintmax_t maxBytes = 1024 * 1024;
    std::shared_ptr<AnalyticsExporter> exporter;  // null: the lines stay local
    std::function<int64_t()> nowUnixMs;           // empty: the system clock
};

class JsonLinesLog {
public:
    static constexpr int kKeptFiles = 3;
    static constexpr size_t kFlushLines = 256;  // a larger buffer is written at once

    // `service` names the lines' source for the collector ("metrics", ...).
    JsonLinesLog(std::filesystem::path file, std::string service, JsonLinesLogOptions options = {});
    ~JsonLinesLog();
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;

    // Buffers one line: the four leading keys, then the members of `rest` (an object) in their order.
    void Add(std::string_view kind, std::string_view name,
             nlohmann::ordered_json rest = nlohmann::ordered_json::object());
    // Writes the buffered lines and hands them to the exporter; `sendNow` asks it not to wait for more.
    void Flush(bool sendNow = false);
    // Opens the file now if it is not open; false (with the reason) when it cannot be written.
    bool Open(std::string& problem);

    const std::filesystem::path& Path() const { return path_; }
    uint64_t Dropped() const { return dropped_; }

private:
    bool Write(const std::string& line);
    bool Rotate();
    void Fail(const std::string& what, const std::string& reason);

    std::filesystem::path path_;
    std::string exportPrefix_;  // `{"service":"<name>",`, spliced in front of a line's members
    JsonLinesLogOptions options_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
    std::uintmax_t size_ = 0;
    bool failed_ = false;
    std::string problem_;
    uint64_t seq_ = 0;
    uint64_t dropped_ = 0;
    std::vector<std::string> pending_;
};

}  // namespace vt
