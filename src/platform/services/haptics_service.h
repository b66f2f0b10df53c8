#pragma once
// Light haptic pulses on the device: a rumble where the device has one, nothing where it has none.

namespace vt {

class HapticsService {
public:
    virtual ~HapticsService() = default;
    // strength in [0, 1]; a pulse never blocks the caller.
    virtual void Pulse(float strength, float seconds) = 0;
};

}  // namespace vt
