#pragma once
// Remembers every play with its game time, so that a test reads which sounds the game made.

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace vt {

class World;

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Record {
        std::string clip;  // content path of the clip
        float volume;
        float pitch;
        double time;
    };

    explicit RecordingAudioBackend(const World& world) : world_(world) {}
    void Play(const AudioClip& clip, float volume, float pitch) override;

    const std::vector<Record>& Plays() const { return plays_; }
    void Clear() { plays_.clear(); }

private:
    const World& world_;
    std::vector<Record> plays_;
};

}  // namespace vt
