#pragma once
// Plays clips through SDL_mixer. The mixer opens on the first play; without an audio device it logs
// one warning and stays silent. Clips (WAV or OGG) are read from the content folder once and kept.
// SDL_mixer has no per-play pitch, so pitch is ignored.

#include <map>
#include <string>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace vt {

class World;

class SdlMixerAudioBackend final : public AudioBackend {
public:
    explicit SdlMixerAudioBackend(World& world) : world_(world) {}
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void Play(const AudioClip& clip, float volume, float pitch) override;

    // Opens the mixer if it is not open yet; false when there is no usable device.
    bool Open();
    bool IsOpen() const { return state_ == State::Open; }
    // Clips read so far (those that failed to load are not counted).
    size_t LoadedClips() const;

private:
    enum class State { Closed, Open, Unavailable };
    Mix_Chunk* Load(const AudioClip& clip);

    World& world_;
    State state_ = State::Closed;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null for a clip that could not be read
};

}  // namespace vt
