/*
 * Forwards plays to the world's AudioSystem; Play and OnEnable both end in PlayOneShot, which
 * turns away a null clip.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace vt {

VT_REFLECT(AudioSource) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    // A volume of 0.5 with a scale of 0.5 is passed on as 0.25; nothing is clamped here.
    if (oneShot) GetWorld().System<AudioSystem>().Play(*oneShot, volume * volumeScale, pitch);
}

void AudioSource::Play() {
    PlayOneShot(clip.Get());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace vt
