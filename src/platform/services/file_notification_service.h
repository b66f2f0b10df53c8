#pragma once
// The desktop's notification service: there is no system tray to post to, so the schedule is kept in a
// JSON file in the data directory, rewritten atomically on each change, where a tool or a later start
// can read what is pending.

#include <filesystem>
#include <functional>

#include "platform/services/notification_service.h"
#include "platform/storage/saved_file.h"

namespace vt {

class FileNotificationService : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Reads the schedule left by the previous start; an unusable file is kept aside, and one that could
    // not be read is left alone and never written this run.
    FileNotificationService(std::filesystem::path file, std::function<int64_t()> nowUnixSeconds);

    void Initialize() override;
    void Schedule(const Notification& notification) override;
    std::vector<ScheduledNotification> Scheduled() const override;

private:
    void Load();
    void Write();

    SavedFile file_;
    std::function<int64_t()> now_;
    std::vector<ScheduledNotification> scheduled_;
};

}  // namespace vt
