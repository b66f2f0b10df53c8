#pragma once
// Where sounds go: the SDL mixer on the desktop, a recorder in tests. The game never sees which.

namespace vt {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a one-shot play of the clip. Volume is 0 to 1; pitch 1 is the recorded speed.
    virtual void Play(const AudioClip& clip, float volume, float pitch) = 0;
};

}  // namespace vt
