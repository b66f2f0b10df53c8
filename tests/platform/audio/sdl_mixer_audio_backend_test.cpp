/*
 * Plays generated sound files through the SDL mixer backend and checks when it opens the device,
 * how often it reads a clip and what it logs on failure. The fixture writes one valid WAV and one
 * broken file. Each test picks an SDL audio driver through the environment before its first Play,
 * because that call is what opens the device.
 */
#include "platform/audio/sdl_mixer_audio_backend.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using vt::SdlMixerAudioBackend;

// A short 16-bit mono PCM tone in a RIFF/WAVE container.
std::string MakeWav() {
    const uint32_t rate = 22050, samples = 220;
    std::string out;
    // RIFF stores numbers with the lowest byte first, so the bytes are written out one by one,
    // whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The size counts what follows this field: 36 bytes of headers and 440 bytes of samples, 476
    // in all.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample. With one 16-bit channel
    // a frame is 2 bytes, so these must change together with the format.
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // A square wave of 25 samples high and 25 low, which at 22050 samples per second is 441 Hz for
    // about 10 ms.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50 < 25) ? 8000 : -8000));
    return out;
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    SdlMixerAudioBackendTest() : w(Content()) {}
    // The variable belongs to the whole process, so it is removed to keep it from reaching later
    // tests.
    ~SdlMixerAudioBackendTest() override { unsetenv("SDL_AUDIODRIVER"); }
    std::filesystem::path Content() {
        content.Write("sounds/beep.wav", MakeWav());
        content.Write("sounds/broken.wav", "not a sound at all");
        return content.Path();
    }
    vt::AudioClip& Clip(const char* path) { return *w->GetAssets().Load<vt::AudioClip>(path); }

    test::TempDir content;
    test::TestWorld w;
    test::LogCapture log;
};

TEST_F(SdlMixerAudioBackendTest, OpensOnFirstPlayAndReadsEachClipOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudioBackend backend(*w);
    EXPECT_FALSE(backend.IsOpen());
    backend.Play(Clip("sounds/beep.wav"), 0.5f, 1.1f);
    ASSERT_TRUE(backend.IsOpen());
    EXPECT_EQ(backend.LoadedClips(), 1u);
    backend.Play(Clip("sounds/beep.wav"), 2.0f, 0.9f);
    EXPECT_EQ(backend.LoadedClips(), 1u);

    // The failed read is remembered: the second play neither tries again with a new message nor
    // counts as a loaded clip.
    backend.Play(Clip("sounds/broken.wav"), 1, 1);
    backend.Play(Clip("sounds/broken.wav"), 1, 1);
    EXPECT_EQ(backend.LoadedClips(), 1u);
    EXPECT_EQ(log.Count("Cannot read sound 'sounds/broken.wav'"), 1u);
}

TEST_F(SdlMixerAudioBackendTest, WithoutAnAudioDeviceItWarnsOnceAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixerAudioBackend backend(*w);
    for (int i = 0; i < 3; ++i) backend.Play(Clip("sounds/beep.wav"), 1, 1);
    EXPECT_FALSE(backend.IsOpen());
    // The clip is valid, but without a device it is not even read.
    EXPECT_EQ(backend.LoadedClips(), 0u);
    EXPECT_EQ(log.Count("No audio device"), 1u);
}

}  // namespace
