/*
 * Turns one running phase into six wobbling channels, the first three for position and the last
 * three for rotation. Only Advance moves the phase, so reading the offsets repeatedly between
 * advances gives the same result.
 */
#include "platform/camera/camera_noise.h"

#include <array>

namespace vt {

VT_REFLECT(CameraNoise) {
    type.Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("positionAmplitude", &CameraNoise::positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
        .Field("frequency", &CameraNoise::frequency);
}

namespace {

// Two sine waves per channel at unrelated rates: smooth, never visibly periodic, the same every run.
struct Channel {
    float rate, phase, rate2, phase2;
};
constexpr std::array<Channel, 6> kChannels{{
    {1.00f, 0.0f, 2.37f, 1.3f},
    {0.83f, 2.1f, 2.91f, 0.4f},
    {1.17f, 4.2f, 2.13f, 3.7f},
    {0.91f, 1.1f, 2.63f, 5.2f},
    {1.09f, 3.3f, 2.29f, 2.6f},
    {0.77f, 5.4f, 3.07f, 0.9f},
}};

float Wave(int channel, double phase) {
    const Channel& c = kChannels[channel];
    constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
    // The weights 0.6 and 0.4 add up to 1, so the result stays within -1 to 1 and the amplitudes
    // act as upper limits.
    return static_cast<float>(0.6 * std::sin(kTwoPi * c.rate * phase + c.phase) +
                              0.4 * std::sin(kTwoPi * c.rate2 * phase + c.phase2));
}

}  // namespace

void CameraNoise::Advance(float dt) {
    // Adding up steps lets the frequency change without a jump in the wobble. At frequency 2 and
    // gain 1, half a second adds 1.
    phase_ += static_cast<double>(dt) * frequency * frequencyGain;
}

Vec3 CameraNoise::PositionOffset() const {
    if (amplitudeGain == 0) return {};
    return Scale(positionAmplitude, {Wave(0, phase_), Wave(1, phase_), Wave(2, phase_)}) * amplitudeGain;
}

Quat CameraNoise::RotationOffset() const {
    // Zero gain skips the waves but does not reset the phase.
    if (amplitudeGain == 0) return Quat::Identity();
    return Quat::Euler(Scale(rotationAmplitude, {Wave(3, phase_), Wave(4, phase_), Wave(5, phase_)}) *
                       amplitudeGain);
}

}  // namespace vt
