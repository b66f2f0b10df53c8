/*
 * Turns a relative delay into a due time: the delay is bounded, then added in whole seconds to the
 * given clock value.
 */
#include "platform/services/notification_service.h"

#include <algorithm>
#include <cmath>

namespace vt {

ScheduledNotification ScheduleFrom(const Notification& notification, int64_t nowUnixSeconds) {
    constexpr double kMaxDelaySeconds = 100.0 * 365 * 24 * 3600;
    ScheduledNotification scheduled{notification, nowUnixSeconds};
    double& delay = scheduled.notification.fireInSeconds;
    // Finiteness is tested first, because clamp would turn infinity into the cap.
    delay = std::isfinite(delay) ? std::clamp(delay, 0.0, kMaxDelaySeconds) : 0.0;
    // Rounded to the nearest second: 1000 plus 2.5 is due at 1003.
    scheduled.dueUnixSeconds += std::llround(delay);
    return scheduled;
}

}  // namespace vt
