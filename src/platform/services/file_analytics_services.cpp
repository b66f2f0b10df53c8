/*
 * Turns each analytics call into one entry of a JSON lines log: a kind, a name and the extra
 * fields that kind carries. The three services differ in their file, their tag and the kinds they
 * write, and each flushes its log in Update. The event log service also queues dependency checks,
 * which Update answers by trying to open the file.
 */
#include "platform/services/file_analytics_services.h"

#include <cmath>
#include <utility>
#include <variant>

namespace vt {
namespace {

using nlohmann::ordered_json;

// Keys keep their insertion order. A repeated key keeps its first place but takes the last value:
// a=1, b=2, a=3 gives {"a":3,"b":2}.
ordered_json ToJson(const AnalyticsFields& fields) {
    ordered_json object = ordered_json::object();
    for (const auto& [key, value] : fields) {
        // The visitor assigns the held type directly, so integers and booleans stay such in the
        // JSON instead of becoming strings. The key gets its own capture because C++17 lambdas
        // cannot capture a structured binding.
        std::visit([&, &key = key](const auto& v) { object[key] = v; }, value);
    }
    return object;
}

}  // namespace

FileMetricsService::FileMetricsService(const std::filesystem::path& folder, JsonLinesLogOptions options)
    : log_(folder / kFileName, "metrics", std::move(options)) {}

void FileMetricsService::ReportEvent(const std::string& name, const AnalyticsFields& fields) {
    log_.Add("event", name, {{"fields", ToJson(fields)}});
}

void FileMetricsService::ReportEvent(const std::string& name, const std::string& freeText) {
    log_.Add("text", name, {{"text", freeText}});
}

void FileMetricsService::SendBufferedEvents() {
    log_.Flush(/*sendNow=*/true);
}

FileProgressionService::FileProgressionService(const std::filesystem::path& folder,
                                               JsonLinesLogOptions options)
    : log_(folder / kFileName, "progression", std::move(options)) {}

void FileProgressionService::Initialize() {
    std::string problem;
    log_.Open(problem);
}

void FileProgressionService::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    log_.Add("progression", progression, {{"status", ProgressionStatusName(status)}});
}

void FileProgressionService::DesignEvent(const std::string& name) {
    log_.Add("design", name);
}

void FileProgressionService::DesignEvent(const std::string& name, double value) {
    // JSON has no notation for infinity or NaN.
    log_.Add("design", name, {{"value", std::isfinite(value) ? ordered_json(value) : ordered_json(nullptr)}});
}

void FileProgressionService::DesignEvent(const std::string& name, const AnalyticsFields& customFields) {
    log_.Add("design", name, {{"fields", ToJson(customFields)}});
}

void FileProgressionService::AdEvent(AdEventAction action, AdEventType type, const std::string& networkName,
                                     const std::string& placement) {
    // The action serves as the entry's name, so a failed show is logged as "failed_show" with the
    // type, network and placement beside it.
    log_.Add("ad", AdEventActionName(action),
             {{"type", AdEventTypeName(type)}, {"network", networkName}, {"placement", placement}});
}

FileEventLogService::FileEventLogService(const std::filesystem::path& folder, JsonLinesLogOptions options)
    : log_(folder / kFileName, "event_log", std::move(options)) {}

void FileEventLogService::CheckDependencies(std::function<void(bool ok, const std::string& status)> done) {
    // Only stored here, so the callback never runs inside the caller's own call.
    checks_.push_back(std::move(done));
}

void FileEventLogService::LogEvent(const std::string& name, const AnalyticsFields& parameters) {
    log_.Add("event", name, {{"fields", ToJson(parameters)}});
}

void FileEventLogService::Update() {
    log_.Flush();
    if (checks_.empty()) return;
    std::string problem;
    // One attempt to open the file answers all the waiting checks, which receive the same result
    // and problem text. The list is emptied before the callbacks run, so one that adds a check
    // does not alter the list being walked.
    const bool ok = log_.Open(problem);
    // A check may start another one; that one completes in the next frame.
    for (auto& done : std::exchange(checks_, {})) {
        if (done) done(ok, problem);
    }
}

}  // namespace vt
