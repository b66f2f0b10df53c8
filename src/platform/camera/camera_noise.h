#pragma once
// Handheld shake for a virtual camera: a smooth, deterministic wobble of position and rotation whose
// size follows amplitudeGain (0 = still) and whose speed follows frequencyGain.

#include "platform/core/component.h"

namespace vt {

class CameraNoise final : public Component {
    VT_TYPE(CameraNoise, Component)

public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
    // The shake at gain 1: position in world units (camera space), rotation in degrees about x, y, z.
    Vec3 positionAmplitude{0.05f, 0.05f, 0.05f};
    Vec3 rotationAmplitude{1, 1, 0.5f};
    float frequency = 2;  // base wobbles per second at frequencyGain 1

    // Moves the noise on by dt seconds of game time, scaled by frequencyGain.
    void Advance(float dt);
    // The current offsets, scaled by amplitudeGain; the position offset is in camera space.
    Vec3 PositionOffset() const;
    Quat RotationOffset() const;

private:
    double phase_ = 0;  // noise time, seconds at frequencyGain 1
};

}  // namespace vt
