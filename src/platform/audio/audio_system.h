#pragma once
// Holds the audio backend of a world. Without one (headless runs) sounds go nowhere; the desktop app
// installs the SDL mixer backend and tests a recording one, with SetBackend before the first sound.

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/world.h"

namespace vt {

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World&) {}

    template <class T>
    T& SetBackend(std::unique_ptr<T> backend) {
        T& ref = *backend;
        backend_ = std::move(backend);
        return ref;
    }
    AudioBackend* Backend() const { return backend_.get(); }

    void Play(const AudioClip& clip, float volume, float pitch);

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace vt
