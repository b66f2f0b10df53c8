#pragma once
// The world's haptics: none in a headless run; the desktop front end installs the device's rumble
// (world.AddSystem before first use), and tests a recording twin.

#include <memory>

#include "platform/core/world.h"
#include "platform/services/haptics_service.h"

namespace vt {

class Haptics final : public WorldSystem {
public:
    explicit Haptics(World& world);
    explicit Haptics(std::unique_ptr<HapticsService> service) : service_(std::move(service)) {}
    HapticsService& Service() { return *service_; }

private:
    std::unique_ptr<HapticsService> service_;
};

}  // namespace vt
