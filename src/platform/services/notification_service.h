#pragma once
// Local reminder notifications. The game schedules its reminders at every start; the service decides
// how they reach the player. Starting again replaces the earlier schedule instead of adding to it, so
// reminders never pile up over many starts.

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
    double fireInSeconds = 0;  // from the moment it is scheduled

    bool operator==(const Notification&) const = default;
};

struct ScheduledNotification {
    Notification notification;
    int64_t dueUnixSeconds = 0;

    bool operator==(const ScheduledNotification&) const = default;
};

// Pins a notification to wall-clock time. A negative or non-finite delay means now and an absurdly long
// one is capped, so the due time cannot overflow; the delay kept is the one applied.
ScheduledNotification ScheduleFrom(const Notification& notification, int64_t nowUnixSeconds);

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Called once per start of the application; clears what earlier starts scheduled.
    virtual void Initialize() = 0;
    virtual void Schedule(const Notification& notification) = 0;
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace vt
