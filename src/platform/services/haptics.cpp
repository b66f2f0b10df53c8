#include "platform/services/haptics.h"

namespace vt {

namespace {

// A device without a rumble: the pulse is felt by no one, which is what such a device does.
class NoHaptics final : public HapticsService {
public:
    void Pulse(float, float) override {}
};

}  // namespace

Haptics::Haptics(World&) : service_(std::make_unique<NoHaptics>()) {}

}  // namespace vt
