#pragma once
// The analytics services of desktop and headless runs: each keeps its events as JSON lines in its own
// file of the data folder's analytics/ folder (see JsonLinesLog for the line format, the buffering and
// the rotation), and hands them to the collector's exporter when there is one.
//
// Kinds and what follows "name" on a line:
//   metrics.jsonl      "event" (+ "fields"), "text" (+ "text")
//   progression.jsonl  "progression" (name = progression, + "status"), "design" (+ "value" or "fields"),
//                      "ad" (name = action, + "type", "network", "placement")
//   event_log.jsonl    "event" (+ "fields")

#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/analytics_services.h"
#include "platform/services/json_lines_log.h"

namespace vt {

inline constexpr const char* kAnalyticsFolder = "analytics";

class FileMetricsService final : public MetricsService {
public:
    static constexpr const char* kFileName = "metrics.jsonl";
    explicit FileMetricsService(const std::filesystem::path& folder, JsonLinesLogOptions options = {});

    void ReportEvent(const std::string& name, const AnalyticsFields& fields) override;
    void ReportEvent(const std::string& name, const std::string& freeText) override;
    // Writes the buffer now and asks the exporter to send it without waiting for more.
    void SendBufferedEvents() override;
    void Update() override { log_.Flush(); }

    const JsonLinesLog& File() const { return log_; }

private:
    JsonLinesLog log_;
};

class FileProgressionService final : public ProgressionService {
public:
    static constexpr const char* kFileName = "progression.jsonl";
    explicit FileProgressionService(const std::filesystem::path& folder, JsonLinesLogOptions options = {});

    // Opens the file, so that a folder that cannot be written is reported at start.
    void Initialize() override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void DesignEvent(const std::string& name) override;
    // A value that is not finite is written as null.
    void DesignEvent(const std::string& name, double value) override;
    void DesignEvent(const std::string& name, const AnalyticsFields& customFields) override;
    void AdEvent(AdEventAction action, AdEventType type, const std::string& networkName,
                 const std::string& placement) override;
    void Update() override { log_.Flush(); }

    const JsonLinesLog& File() const { return log_; }

private:
    JsonLinesLog log_;
};

class FileEventLogService final : public EventLogService {
public:
    static constexpr const char* kFileName = "event_log.jsonl";
    explicit FileEventLogService(const std::filesystem::path& folder, JsonLinesLogOptions options = {});

    // Completes in the next Update: ok when the file can be written, else not ok with the reason.
    void CheckDependencies(std::function<void(bool ok, const std::string& status)> done) override;
    void LogEvent(const std::string& name, const AnalyticsFields& parameters = {}) override;
    void Update() override;

    const JsonLinesLog& File() const { return log_; }

private:
    JsonLinesLog log_;
    std::vector<std::function<void(bool ok, const std::string& status)>> checks_;
};

}  // namespace vt
