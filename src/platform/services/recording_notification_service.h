#pragma once
// Keeps the schedule in memory only: for tests and headless runs.

#include <functional>

#include "platform/services/notification_service.h"

namespace vt {

class RecordingNotificationService : public NotificationService {
public:
    explicit RecordingNotificationService(std::function<int64_t()> nowUnixSeconds = [] {
        return int64_t{0};
    });

    void Initialize() override;
    void Schedule(const Notification& notification) override;
    std::vector<ScheduledNotification> Scheduled() const override;

private:
    std::function<int64_t()> now_;
    std::vector<ScheduledNotification> scheduled_;
};

}  // namespace vt
