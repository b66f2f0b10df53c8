#pragma once
// The world's three analytics services: each writes its events as JSON lines to its own file in the data
// folder (and exports them to the operator's collector when one is set), unless a test installs others
// (world.AddSystem before first use).

#include <memory>

#include "platform/core/world.h"
#include "platform/services/analytics_services.h"

namespace vt {

class Analytics final : public WorldSystem {
public:
    explicit Analytics(World& world);
    Analytics(std::unique_ptr<MetricsService> metrics, std::unique_ptr<ProgressionService> progression,
              std::unique_ptr<EventLogService> eventLog)
        : metrics_(std::move(metrics)),
          progression_(std::move(progression)),
          eventLog_(std::move(eventLog)) {}
    MetricsService& Metrics() { return *metrics_; }
    ProgressionService& Progression() { return *progression_; }
    EventLogService& EventLog() { return *eventLog_; }
    void Update(float) override {
        metrics_->Update();
        progression_->Update();
        eventLog_->Update();
    }

private:
    std::unique_ptr<MetricsService> metrics_;
    std::unique_ptr<ProgressionService> progression_;
    std::unique_ptr<EventLogService> eventLog_;
};

}  // namespace vt
