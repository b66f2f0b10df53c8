/*
 * Turns each notification into its scheduled form with ScheduleFrom, using the injected clock's
 * time at the moment of the call, and appends it to a list that Initialize empties.
 */
#include "platform/services/recording_notification_service.h"

namespace vt {

RecordingNotificationService::RecordingNotificationService(std::function<int64_t()> nowUnixSeconds)
    : now_(std::move(nowUnixSeconds)) {}

void RecordingNotificationService::Initialize() {
    scheduled_.clear();
}

void RecordingNotificationService::Schedule(const Notification& notification) {
    scheduled_.push_back(ScheduleFrom(notification, now_()));
}

std::vector<ScheduledNotification> RecordingNotificationService::Scheduled() const {
    return scheduled_;
}

}  // namespace vt
