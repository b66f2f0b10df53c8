#pragma once
// A sound emitter on an object. Plays go to the world's AudioSystem; there is no 3D attenuation, the
// game's sounds are all heard at the volume they are played with.

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace vt {

class AudioSource final : public Component {
    VT_TYPE(AudioSource, Component)

public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool playOnAwake = false;  // plays `clip` each time the source becomes active and enabled

    // Plays a clip at volume × volumeScale with the source's pitch; a null clip plays nothing.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    // Plays `clip`.
    void Play();

protected:
    void OnEnable() override;
};

}  // namespace vt
