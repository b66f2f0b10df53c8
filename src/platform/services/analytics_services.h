#pragma once
// The three analytics services the game reports to, by the operations the game needs of them. Each
// report is fire-and-forget: nothing comes back but the event log's dependency check. The world's
// Analytics system calls each service's Update once per frame on the main thread (a service writes
// what it buffered and completes what is due there).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vt {

using AnalyticsValue = std::variant<std::string, int64_t, bool>;
// Ordered: the keys go out in the order the game wrote them.
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;

// Reports named events with parameters (or one free text) and sends its buffer when asked.
class MetricsService {
public:
    virtual ~MetricsService() = default;
    virtual void ReportEvent(const std::string& name, const AnalyticsFields& fields) = 0;
    virtual void ReportEvent(const std::string& name, const std::string& freeText) = 0;
    virtual void SendBufferedEvents() = 0;
    virtual void Update() {}
};

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdEventAction { Show, FailedShow, RewardReceived };
enum class AdEventType { RewardedVideo, Interstitial };

// The names the services write: "start", "failed_show", "rewarded_video", ...
const char* ProgressionStatusName(ProgressionStatus status);
const char* AdEventActionName(AdEventAction action);
const char* AdEventTypeName(AdEventType type);

// Progression, design and advertising events.
class ProgressionService {
public:
    virtual ~ProgressionService() = default;
    virtual void Initialize() = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void DesignEvent(const std::string& name) = 0;
    virtual void DesignEvent(const std::string& name, double value) = 0;
    // Custom fields go out as given, not merged with any global fields.
    virtual void DesignEvent(const std::string& name, const AnalyticsFields& customFields) = 0;
    virtual void AdEvent(AdEventAction action, AdEventType type, const std::string& networkName,
                         const std::string& placement) = 0;
    virtual void Update() {}
};

// Named events with no, one or several parameters. Usable only after its dependency check succeeded.
class EventLogService {
public:
    virtual ~EventLogService() = default;
    // Completes once, later, on the main thread: ok, or the status the check reported.
    virtual void CheckDependencies(std::function<void(bool ok, const std::string& status)> done) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsFields& parameters = {}) = 0;
    virtual void Update() {}
};

}  // namespace vt
