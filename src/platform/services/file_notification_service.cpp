/*
 * Holds the pending notifications in memory and mirrors them to a JSON file: the constructor reads
 * the file back, and Initialize and Schedule each rewrite the whole array from the in-memory list.
 * ToJson and FromJson are the two halves of the format, so a key changed in one must change in the
 * other. Initialize drops what the constructor loaded, so the earlier schedule can be read only
 * between construction and that call.
 */
#include "platform/services/file_notification_service.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vt {
namespace {

nlohmann::ordered_json ToJson(const ScheduledNotification& scheduled) {
    const Notification& n = scheduled.notification;
    return {{"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"customData", n.customData},
            {"fireInSeconds", n.fireInSeconds},
            {"dueUnixSeconds", scheduled.dueUnixSeconds}};
}

// Throws on a missing member or one of the wrong type.
ScheduledNotification FromJson(const nlohmann::json& json) {
    ScheduledNotification scheduled;
    Notification& n = scheduled.notification;
    json.at("title").get_to(n.title);
    json.at("text").get_to(n.text);
    json.at("smallIcon").get_to(n.smallIcon);
    json.at("largeIcon").get_to(n.largeIcon);
    json.at("customData").get_to(n.customData);
    json.at("fireInSeconds").get_to(n.fireInSeconds);
    // get_to would convert a fractional number without complaint, so the type is checked by hand:
    // 12.5 is refused instead of being cut to 12.
    const nlohmann::json& due = json.at("dueUnixSeconds");
    // An unsigned value past the signed range would wrap to a time long past.
    if (!due.is_number_integer() || (due.is_number_unsigned() && due.get<uint64_t>() > INT64_MAX))
        throw std::invalid_argument("dueUnixSeconds is not an integer in range");
    due.get_to(scheduled.dueUnixSeconds);
    return scheduled;
}

}  // namespace

FileNotificationService::FileNotificationService(std::filesystem::path file,
                                                 std::function<int64_t()> nowUnixSeconds)
    : file_(std::move(file)), now_(std::move(nowUnixSeconds)) {
    Load();
}

void FileNotificationService::Initialize() {
    scheduled_.clear();
    Write();
}

void FileNotificationService::Schedule(const Notification& notification) {
    scheduled_.push_back(ScheduleFrom(notification, now_()));
    Write();
}

std::vector<ScheduledNotification> FileNotificationService::Scheduled() const {
    return scheduled_;
}

void FileNotificationService::Load() {
    file_.Load([&](const nlohmann::json& json) {
        // Iterating an object would visit its values, so the shape is checked before the loop.
        if (!json.is_array()) throw std::invalid_argument("not a JSON array");
        std::vector<ScheduledNotification> loaded;
        for (const nlohmann::json& entry : json) loaded.push_back(FromJson(entry));
        // Replaced only after every entry has parsed: a bad entry throws first and leaves no
        // half-read schedule.
        scheduled_ = std::move(loaded);
    });
}

void FileNotificationService::Write() {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const ScheduledNotification& scheduled : scheduled_) json.push_back(ToJson(scheduled));
    // The replace handler turns bytes that are not UTF-8 into U+FFFD; the default one would throw
    // before anything is written.
    file_.Write(json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace vt
