/*
 * Appends each play to a list, stamped with the world's time at the call.
 */
#include "platform/audio/recording_audio_backend.h"

#include "platform/core/world.h"

namespace vt {

void RecordingAudioBackend::Play(const AudioClip& clip, float volume, float pitch) {
    plays_.push_back({clip.path, volume, pitch, world_.Time()});
}

}  // namespace vt
