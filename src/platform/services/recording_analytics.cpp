/*
 * Turns calls on three separate service interfaces into rows of one list. The recorder creates a
 * Record and each service it hands out shares ownership of it, so the order across services is
 * kept and a service may outlive the recorder. Rows are appended without a lock, so all use
 * belongs on one thread. Dependency checks are set aside in the same Record until
 * CompleteDependencyCheck runs them.
 */
#include "platform/services/recording_analytics.h"

#include <cmath>
#include <limits>

namespace vt {

namespace {

using Record = RecordingAnalytics::Record;

class RecordingMetrics final : public MetricsService {
public:
    explicit RecordingMetrics(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    void ReportEvent(const std::string& name, const AnalyticsFields& fields) override {
        r_->calls.push_back({"metrics", "event", name, fields});
    }
    void ReportEvent(const std::string& name, const std::string& freeText) override {
        r_->calls.push_back({"metrics", "text", name, {{"text", freeText}}});
    }
    void SendBufferedEvents() override { r_->calls.push_back({"metrics", "send", "", {}}); }

private:
    std::shared_ptr<Record> r_;
};

// Numbers are whole in every design event the game sends; kept as integers so tests compare exactly.
int64_t WholeNumber(double value) {
    // NaN and the infinities become 0, since casting them to an integer is undefined.
    if (!std::isfinite(value)) return 0;
    // The limits lie just inside the int64_t range of about 9.22e18, beyond which the cast is
    // undefined: 1e19 gives the largest int64_t and -1e19 the smallest.
    if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
    // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int64_t>(value);
}

class RecordingProgression final : public ProgressionService {
public:
    explicit RecordingProgression(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    void Initialize() override { r_->calls.push_back({"progression", "initialize", "", {}}); }
    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override {
        r_->calls.push_back({"progression", ProgressionStatusName(status), progression, {}});
    }
    void DesignEvent(const std::string& name) override {
        r_->calls.push_back({"progression", "design", name, {}});
    }
    void DesignEvent(const std::string& name, double value) override {
        r_->calls.push_back({"progression", "design", name, {{"value", WholeNumber(value)}}});
    }
    void DesignEvent(const std::string& name, const AnalyticsFields& customFields) override {
        r_->calls.push_back({"progression", "design", name, customFields});
    }
    void AdEvent(AdEventAction action, AdEventType type, const std::string& networkName,
                 const std::string& placement) override {
        r_->calls.push_back({"progression",
                             "ad",
                             placement,
                             {{"action", std::string(AdEventActionName(action))},
                              {"type", std::string(AdEventTypeName(type))},
                              {"network", networkName}}});
    }

private:
    std::shared_ptr<Record> r_;
};

class RecordingEventLog final : public EventLogService {
public:
    explicit RecordingEventLog(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    void CheckDependencies(std::function<void(bool ok, const std::string& status)> done) override {
        r_->calls.push_back({"event_log", "check", "", {}});
        // Nothing is answered here, so code that waits for the check stays waiting until the test
        // completes it.
        r_->waitingChecks.push_back(std::move(done));
    }
    void LogEvent(const std::string& name, const AnalyticsFields& parameters) override {
        r_->calls.push_back({"event_log", "log", name, parameters});
    }

private:
    std::shared_ptr<Record> r_;
};

}  // namespace

// Prints a row on one line, for example: metrics event "level" { count=3 }. Only text values are
// quoted, so the text "3" and the number 3 look different.
std::ostream& operator<<(std::ostream& out, const AnalyticsCall& call) {
    out << call.service << " " << call.operation << " \"" << call.name << "\" {";
    for (const auto& [key, value] : call.fields) {
        out << " " << key << "=";
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    out << '"' << v << '"';
                else if constexpr (std::is_same_v<V, bool>)
                    out << (v ? "true" : "false");
                else
                    out << v;
            },
            value);
    }
    return out << " }";
}

RecordingAnalytics::RecordingAnalytics() : record_(std::make_shared<Record>()) {}

// Each call makes new services that write to the same Record, so two systems from one recorder mix
// their calls in one list.
std::unique_ptr<Analytics> RecordingAnalytics::MakeSystem() const {
    return std::make_unique<Analytics>(NewMetrics(), NewProgression(), NewEventLog());
}
std::unique_ptr<MetricsService> RecordingAnalytics::NewMetrics() const {
    return std::make_unique<RecordingMetrics>(record_);
}
std::unique_ptr<ProgressionService> RecordingAnalytics::NewProgression() const {
    return std::make_unique<RecordingProgression>(record_);
}
std::unique_ptr<EventLogService> RecordingAnalytics::NewEventLog() const {
    return std::make_unique<RecordingEventLog>(record_);
}

// The reference is to the live list: later calls show up in it and may invalidate iterators into
// it.
const std::vector<AnalyticsCall>& RecordingAnalytics::Calls() const {
    return record_->calls;
}

void RecordingAnalytics::Clear() {
    // Checks still waiting are kept and can be completed afterwards.
    record_->calls.clear();
}

bool RecordingAnalytics::CompleteDependencyCheck(bool ok, const std::string& status) {
    if (record_->waitingChecks.empty()) return false;
    // Moved out before the loop because a callback may start another check, which would grow the
    // list being walked. The new check waits for the next call instead.
    auto checks = std::move(record_->waitingChecks);
    record_->waitingChecks.clear();
    for (auto& done : checks) done(ok, status);
    return true;
}

}  // namespace vt
