#pragma once
// The three analytics services as one recorder: every call of any of them goes into ONE ordered list
// (the service, the operation, the event name, the fields), so a test reads exactly what the game sent,
// in the order it was sent, across services. The event log's dependency check waits for the test.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/services/analytics_services.h"

namespace vt {

struct AnalyticsCall {
    // "metrics", "progression" or "event_log".
    std::string service;
    // metrics: "event", "text" (the free text in field "text"), "send"; progression: "initialize",
    // "start" / "complete" / "fail", "design" (a number in field "value"), "ad" (fields "action",
    // "type", "network"); event_log: "check", "log".
    std::string operation;
    std::string name;
    AnalyticsFields fields;

    bool operator==(const AnalyticsCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AnalyticsCall& call);

class RecordingAnalytics {
public:
    RecordingAnalytics();

    // The world system whose three services record here.
    std::unique_ptr<Analytics> MakeSystem() const;
    std::unique_ptr<MetricsService> NewMetrics() const;
    std::unique_ptr<ProgressionService> NewProgression() const;
    std::unique_ptr<EventLogService> NewEventLog() const;

    const std::vector<AnalyticsCall>& Calls() const;
    void Clear();
    // Completes every dependency check still waiting; false when none waits.
    bool CompleteDependencyCheck(bool ok, const std::string& status = "Available");

    struct Record {
        std::vector<AnalyticsCall> calls;
        std::vector<std::function<void(bool, const std::string&)>> waitingChecks;
    };

private:
    std::shared_ptr<Record> record_;
};

}  // namespace vt
