/*
 * Builds the default file-backed service from the save directory, the service's file name and a
 * wall clock giving whole seconds since the Unix epoch, so times stay comparable after a restart.
 */
#include "platform/services/notifications.h"

#include <chrono>

#include "platform/services/file_notification_service.h"
#include "platform/storage/save_stores.h"

namespace vt {

Notifications::Notifications(World& world)
    : service_(std::make_unique<FileNotificationService>(
          world.System<SaveStores>().Directory() / FileNotificationService::kFileName, [] {
              return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
          })) {}

}  // namespace vt
