#pragma once
// Keeps every pulse it is asked for: for tests.

#include <vector>

#include "platform/services/haptics_service.h"

namespace vt {

struct RecordedPulse {
    float strength;
    float seconds;
};

class RecordingHaptics final : public HapticsService {
public:
    void Pulse(float strength, float seconds) override { pulses_.push_back({strength, seconds}); }
    const std::vector<RecordedPulse>& Pulses() const { return pulses_; }

private:
    std::vector<RecordedPulse> pulses_;
};

}  // namespace vt
