/*
 * Turns events into JSON lines, holds them in memory and appends them to a file in batches. Add
 * numbers and serialises an event; Flush passes the buffer line by line to Write, which opens the
 * file on first use and rotates it when the next line would not fit, and then hands the same lines
 * to the exporter. Fail is the one way into the failed state: from then on Open refuses and later
 * lines count as dropped, though the exporter still gets them.
 */
#include "platform/services/json_lines_log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/services/analytics_exporter.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

int64_t SystemUnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

fs::path Numbered(const fs::path& file, int n) {
    return fs::path(file.string() + "." + std::to_string(n));
}

}  // namespace

JsonLinesLog::JsonLinesLog(fs::path file, std::string service, JsonLinesLogOptions options)
    : path_(std::move(file)),
      exportPrefix_("{\"service\":" + nlohmann::json(service).dump() + ","),
      options_(std::move(options)) {
    if (!options_.nowUnixMs) options_.nowUnixMs = SystemUnixMs;
}

JsonLinesLog::~JsonLinesLog() {
    Flush();
    if (dropped_ > 0) {
        Log::Warning("analytics: " + std::to_string(dropped_) +
                     " events of this run could not be written to " + path_.string());
    }
}

void JsonLinesLog::Add(std::string_view kind, std::string_view name, nlohmann::ordered_json rest) {
    nlohmann::ordered_json line = {
        {"seq", ++seq_}, {"time", options_.nowUnixMs()}, {"kind", kind}, {"name", name}};
    // get_ref throws unless rest is an object. A member named like a leading key replaces that
    // key's value but keeps its place in the line.
    for (auto& [key, value] : rest.get_ref<nlohmann::ordered_json::object_t&>()) {
        line[key] = std::move(value);
    }
    // A text that is not UTF-8 must not cost the event: bad bytes become U+FFFD.
    pending_.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (pending_.size() >= kFlushLines) Flush();
}

void JsonLinesLog::Flush(bool sendNow) {
    if (!pending_.empty()) {
        uint64_t written = 0;
        // The conditional yields one of the two counters itself, so the increment lands on written
        // or on dropped_.
        for (const std::string& line : pending_) ++(Write(line) ? written : dropped_);
        if (file_ && std::fflush(file_.get()) != 0) {
            Fail("cannot write", std::strerror(errno));
            // fwrite may only have filled the stream's buffer, so a full disk can first show at
            // the flush; the lines counted as written then count as dropped.
            dropped_ += written;
        }
    }
    // Called even without lines: the exporter reports what changed on the main thread.
    if (options_.exporter) {
        std::vector<std::string> exported;
        exported.reserve(pending_.size());
        // The line's own opening brace is cut because the prefix brings one: {"seq":1} becomes
        // {"service":"metrics","seq":1}.
        for (const std::string& line : pending_) exported.push_back(exportPrefix_ + line.substr(1));
        options_.exporter->Add(exported, sendNow);
    }
    pending_.clear();
}

bool JsonLinesLog::Open(std::string& problem) {
    if (!file_ && !failed_) {
        std::error_code error;
        fs::create_directories(path_.parent_path(), error);
        file_.reset(std::fopen(path_.c_str(), "ab"));
        if (!file_) {
            Fail("cannot open", std::strerror(errno));
        } else {
            // An existing file is appended to, so what it already holds counts towards maxBytes.
            size_ = fs::file_size(path_, error);
            if (error) size_ = 0;
        }
    }
    problem = problem_;
    return !failed_;
}

bool JsonLinesLog::Write(const std::string& line) {
    std::string problem;
    if (!Open(problem)) return false;
    const std::uintmax_t bytes = line.size() + 1;
    // An empty file takes a line of any length, so an oversized line does not rotate an empty
    // file. With maxBytes 100 and 95 bytes held, 5 more still fit and 6 cause a rotation.
    if (size_ > 0 && size_ + bytes > options_.maxBytes && !Rotate()) return false;
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() ||
        std::fputc('\n', file_.get()) == EOF) {
        Fail("cannot write", std::strerror(errno));
        return false;
    }
    size_ += bytes;
    return true;
}

// The full file becomes `.1`, and each older one moves up a number; the oldest kept is overwritten.
bool JsonLinesLog::Rotate() {
    if (std::fflush(file_.get()) != 0) {
        Fail("cannot write", std::strerror(errno));
        return false;
    }
    file_.reset();
    std::error_code error;
    // Counting down frees each target before it is needed: with three kept, .2 moves to .3 and
    // then .1 to .2.
    for (int n = kKeptFiles - 1; n >= 1; --n) {
        if (fs::exists(Numbered(path_, n), error))
            fs::rename(Numbered(path_, n), Numbered(path_, n + 1), error);
    }
    fs::rename(path_, Numbered(path_, 1), error);
    if (error) {
        Fail("cannot rotate", error.message());
        return false;
    }
    std::string problem;
    return Open(problem);
}

void JsonLinesLog::Fail(const std::string& what, const std::string& reason) {
    file_.reset();
    // Only the first failure is logged and kept, so the reason Open reports does not change.
    if (failed_) return;
    failed_ = true;
    problem_ = "analytics: " + what + " " + path_.string() + " (" + reason +
               "); this service's events are dropped for the rest of the run. Check that the data folder "
               "is writable and has room.";
    Log::Error(problem_);
}

}  // namespace vt
