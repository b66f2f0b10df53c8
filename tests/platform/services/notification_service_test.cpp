/*
 * Checks how a delay becomes a due time and how a schedule is kept, replaced and read back. The
 * parameterized tests run the same steps on a file-backed and an in-memory service, both driven by
 * a clock the test sets by hand. The file tests open several service objects on one path to play
 * restarts: a new object reads what the earlier one wrote, until Initialize() clears it. Most
 * expected entries are built with ScheduleFrom(), so those comparisons rest on the first test,
 * which pins that function to plain numbers.
 */
#include "platform/services/notification_service.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/services/file_notification_service.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/storage_test_support.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using testing::CorruptCopiesOf;
using testing::LogCapture;
using testing::TempFolder;
using testing::WriteRaw;

// Only customData and the delay vary, so when two schedules differ, the cause is one of these or
// the due time.
Notification Reminder(std::string customData, double delay) {
    return {"Vantorra", "Come back!", "small", "large", std::move(customData), delay};
}

TEST(ScheduleFromTest, PinsTheDelayToTheClock) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr int64_t kNow = 1'700'000'000;
    constexpr double kCentury = 100.0 * 365 * 24 * 3600;
    // The due time is a whole second while the kept delay is not rounded: 1.6 is due at kNow + 2
    // but stays 1.6. Negative, NaN and infinite delays become 0 and are due at once. 1e300 is
    // finite, so it is capped at kCentury, 3,153,600,000 seconds, a sum that fits int64_t.
    struct Case {
        double delay;
        int64_t due;
        double kept;
    } cases[] = {{86400, kNow + 86400, 86400},
                 {1.6, kNow + 2, 1.6},
                 {0, kNow, 0},
                 {-30, kNow, 0},
                 {kNaN, kNow, 0},
                 {kInf, kNow, 0},
                 {1e300, kNow + static_cast<int64_t>(kCentury), kCentury}};
    for (const Case& c : cases) {
        ScheduledNotification scheduled = ScheduleFrom(Reminder("x", c.delay), kNow);
        EXPECT_EQ(scheduled.dueUnixSeconds, c.due) << c.delay;
        EXPECT_EQ(scheduled.notification.fireInSeconds, c.kept) << c.delay;
        EXPECT_EQ(scheduled.notification.customData, "x");
    }
}

// Both services behave alike; only the file one remembers across starts.
class NotificationServiceTest : public ::testing::TestWithParam<bool> {
protected:
    // The clock captures this and reads now_ at each call, so a test can move time after the
    // service is built.
    std::unique_ptr<NotificationService> Make() {
        auto clock = [this] { return now_; };
        if (GetParam())
            return std::make_unique<FileNotificationService>(folder_ / "notifications.json", clock);
        return std::make_unique<RecordingNotificationService>(clock);
    }

    TempFolder folder_;
    int64_t now_ = 1000;
};

TEST_P(NotificationServiceTest, InitializeReplacesTheEarlierSchedule) {
    auto service = Make();
    service->Initialize();
    service->Schedule(Reminder("Notification 1", 24 * 3600));
    // Each entry counts from the time of its own Schedule() call: 1000 + 86400 = 87400 for the
    // first, 2000 + 172800 = 174800 for the second.
    now_ = 2000;
    service->Schedule(Reminder("Notification 2", 48 * 3600));
    std::vector<ScheduledNotification> expected = {ScheduleFrom(Reminder("Notification 1", 24 * 3600), 1000),
                                                   ScheduleFrom(Reminder("Notification 2", 48 * 3600), 2000)};
    EXPECT_EQ(service->Scheduled(), expected);

    service->Initialize();
    EXPECT_TRUE(service->Scheduled().empty());
    service->Schedule(Reminder("Notification 3", 60));
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].dueUnixSeconds, 2060);
}

// In Make(), true picks the file service and false the in-memory one.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, NotificationServiceTest, ::testing::Values(true, false));

TEST(FileNotificationServiceTest, TheScheduleOutlivesTheProcessUntilTheNextStart) {
    TempFolder folder;
    fs::path file = folder / FileNotificationService::kFileName;
    auto clock = [] { return int64_t{5000}; };
    {
        FileNotificationService first(file, clock);
        first.Initialize();
        first.Schedule(Reminder("Notification 1", 100));
        first.Schedule(Reminder("Notification 2", 200));
    }
    FileNotificationService second(file, clock);
    std::vector<ScheduledNotification> expected = {ScheduleFrom(Reminder("Notification 1", 100), 5000),
                                                   ScheduleFrom(Reminder("Notification 2", 200), 5000)};
    // Read before Initialize(), while the entries of the first object are still stored.
    EXPECT_EQ(second.Scheduled(), expected);
    second.Initialize();
    // A further object on the same path finds nothing, so Initialize() empties the file and not
    // just the list in memory.
    EXPECT_TRUE(FileNotificationService(file, clock).Scheduled().empty());
    second.Schedule(Reminder("Notification 1", 100));
    EXPECT_EQ(FileNotificationService(file, clock).Scheduled().size(), 1u);
}

TEST(FileNotificationServiceTest, AnUnusableScheduleIsKeptAsideAndStartsEmpty) {
    for (const char* text :
         {"[{\"title\": 1}]", "{\"title\": \"x\"}", "[",
          "[{\"title\":\"a\",\"text\":\"b\","
          "\"smallIcon\":\"c\",\"largeIcon\":\"d\",\"customData\":\"e\",\"fireInSeconds\":1,"
          "\"dueUnixSeconds\":1.5}]",
          "[{\"title\":\"a\",\"text\":\"b\","
          "\"smallIcon\":\"c\",\"largeIcon\":\"d\",\"customData\":\"e\",\"fireInSeconds\":1,"
          "\"dueUnixSeconds\":18446744073709551615}]"}) {
        SCOPED_TRACE(text);
        TempFolder folder;
        fs::path file = folder / FileNotificationService::kFileName;
        WriteRaw(file, text);
        // Set up before the service is built, so that a message logged while it opens is counted
        // too.
        LogCapture log;
        FileNotificationService service(file, [] { return int64_t{0}; });
        EXPECT_TRUE(service.Scheduled().empty());
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(CorruptCopiesOf(file).size(), 1u);
    }
}

}  // namespace
}  // namespace vt
