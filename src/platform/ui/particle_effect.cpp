/*
 * Stores only a start time and a flag; whether the effect is playing is worked out from the
 * world's time when asked, so no update per frame is needed.
 */
#include "platform/ui/particle_effect.h"

#include "platform/core/world.h"

namespace vt {

VT_REFLECT(ParticleEffect) {
    type.Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("loop", &ParticleEffect::loop)
        .Field("color", &ParticleEffect::color)
        .Field("duration", &ParticleEffect::duration)
        .Field("rate", &ParticleEffect::rate)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::Play() {
    // Calling this while playing restarts the effect from zero.
    startTime_ = GetWorld().Time();
    playing_ = true;
}

void ParticleEffect::Stop() {
    playing_ = false;
}

bool ParticleEffect::IsPlaying() const {
    // A burst that runs out leaves playing_ set; only Stop() clears it.
    return playing_ && (loop || Elapsed() < duration);
}

float ParticleEffect::Elapsed() const {
    // Subtracted as double and narrowed afterwards, so a long-running world does not cost
    // precision.
    return static_cast<float>(GetWorld().Time() - startTime_);
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace vt
