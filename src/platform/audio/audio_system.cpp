/*
 * Passes each play to the installed backend, or drops it when there is none.
 */
#include "platform/audio/audio_system.h"

namespace vt {

void AudioSystem::Play(const AudioClip& clip, float volume, float pitch) {
    if (backend_) backend_->Play(clip, volume, pitch);
}

}  // namespace vt
