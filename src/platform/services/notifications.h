#pragma once
// The world's local notification service: the file-backed one in the data directory unless a test
// installs another (world.AddSystem before first use).

#include <memory>

#include "platform/core/world.h"
#include "platform/services/notification_service.h"

namespace vt {

class Notifications final : public WorldSystem {
public:
    explicit Notifications(World& world);
    explicit Notifications(std::unique_ptr<NotificationService> service) : service_(std::move(service)) {}
    NotificationService& Service() { return *service_; }

private:
    std::unique_ptr<NotificationService> service_;
};

}  // namespace vt
