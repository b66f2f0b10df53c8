/*
 * Turns the analytics enums into the fixed strings written to the logs. The switches have no
 * default, so compilers can warn when a new enumerator lacks a name; "?" is returned only for a
 * value outside the listed ones. The results are string literals and need no freeing.
 */
#include "platform/services/analytics_services.h"

namespace vt {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "?";
}

const char* AdEventActionName(AdEventAction action) {
    switch (action) {
        case AdEventAction::Show:
            return "show";
        case AdEventAction::FailedShow:
            return "failed_show";
        case AdEventAction::RewardReceived:
            return "reward_received";
    }
    return "?";
}

const char* AdEventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::RewardedVideo:
            return "rewarded_video";
        case AdEventType::Interstitial:
            return "interstitial";
    }
    return "?";
}

}  // namespace vt
