#pragma once
// A burst of particles at the object, for looks only: it plays for `duration` seconds of game time
// (forever when looping), emitting `rate` particles a second. The renderer draws it from Elapsed().

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class ParticleEffect final : public Component {
    VT_TYPE(ParticleEffect, Component)

public:
    bool playOnAwake = true;
    bool loop = false;
    Color color = Color::White();
    float duration = 1;
    float rate = 20;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds since the last Play(); meaningless while stopped.
    float Elapsed() const;

protected:
    // Plays each time the effect comes alive (creation or reactivation), when playOnAwake is set.
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    double startTime_ = 0;
    bool playing_ = false;
};

}  // namespace vt
