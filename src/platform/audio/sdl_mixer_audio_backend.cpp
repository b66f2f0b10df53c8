/*
 * Opens SDL audio when first needed, keeps one loaded chunk per clip path and plays it on a free
 * mixer channel. Play goes through Open and then Load, and stops quietly if either fails. Chunks
 * are loaded only while the mixer is open, and the destructor frees them before closing it.
 */
#include "platform/audio/sdl_mixer_audio_backend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace vt {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kChannels = 32;  // enough overlapping one-shots for a fire fight
}  // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::Open() {
    if (state_ != State::Closed) return state_ == State::Open;
    // Set before trying, so each failing path below leaves this state behind and later calls
    // return false without another attempt or warning.
    state_ = State::Unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device, the game stays silent: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        Log::Warning(std::string("No audio device, the game stays silent: ") + Mix_GetError());
        // Undoes the subsystem start here, because the destructor does nothing unless the state is
        // Open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    state_ = State::Open;
    return true;
}

size_t SdlMixerAudioBackend::LoadedClips() const {
    return static_cast<size_t>(
        std::count_if(chunks_.begin(), chunks_.end(), [](auto& e) { return e.second != nullptr; }));
}

Mix_Chunk* SdlMixerAudioBackend::Load(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
    const std::string file = world_.GetAssets().Resolve(clip.path).string();
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    // A clip that cannot be read is reported once and then stays silent.
    if (!chunk) Log::Warning("Cannot read sound '" + clip.path + "': " + Mix_GetError());
    // A null chunk is stored too, which keeps an unreadable file from being tried again on each
    // play.
    chunks_.emplace(clip.path, chunk);
    return chunk;
}

void SdlMixerAudioBackend::Play(const AudioClip& clip, float volume, float) {
    if (!Open()) return;
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return;
    // All channels busy: the sound is dropped, as a real mixer would.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;
    // The channel is known only once the sound has started. It keeps the volume of its previous
    // sound, so each play sets its own: 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)));
}

}  // namespace vt
