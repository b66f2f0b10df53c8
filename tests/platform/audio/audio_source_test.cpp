#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "support/test_world.h"

namespace {

using vt::AudioClip;
using vt::AudioSource;
using vt::RecordingAudioBackend;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : w(Content()) {}
    std::filesystem::path Content() {
        // The recorder never reads the files; they only need to exist for the asset store.
        content.Write("sounds/shot.wav", "RIFF");
        content.Write("sounds/melee.ogg", "OggS");
        return content.Path();
    }
    AudioClip* Clip(const char* path) { return w->GetAssets().Load<AudioClip>(path); }

    test::TempDir content;
    test::TestWorld w;
    // The audio system takes ownership of the recorder. The reference is good for as long as w
    // lives, and it must be declared after w because it is set up through it.
    RecordingAudioBackend& rec =
        w->System<vt::AudioSystem>().SetBackend(std::make_unique<RecordingAudioBackend>(*w));
};

TEST_F(AudioSourceTest, OneShotsAreRecordedWithClipVolumePitchAndTime) {
    auto& source = w.Create("Gun").AddComponent<AudioSource>();
    source.volume = 0.5f;
    source.pitch = 1.1f;
    w.Advance(1.5);
    // The recorded volume is the product of both: 0.5 of the source times 0.6 of the call gives
    // 0.3. The second shot gives no volume and is recorded at the source's 0.5.
    source.PlayOneShot(Clip("sounds/shot.wav"), 0.6f);
    // Changing the pitch now must not alter the play already recorded, which keeps 1.1.
    source.pitch = 0.9f;
    source.PlayOneShot(Clip("sounds/melee.ogg"));
    // A null clip is ignored and leaves no record, hence two plays below.
    source.PlayOneShot(nullptr);

    ASSERT_EQ(rec.Plays().size(), 2u);
    EXPECT_EQ(rec.Plays()[0].clip, "sounds/shot.wav");
    EXPECT_FLOAT_EQ(rec.Plays()[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(rec.Plays()[0].pitch, 1.1f);
    EXPECT_DOUBLE_EQ(rec.Plays()[0].time, w->Time());
    EXPECT_EQ(rec.Plays()[1].clip, "sounds/melee.ogg");
    EXPECT_FLOAT_EQ(rec.Plays()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(rec.Plays()[1].pitch, 0.9f);
}

TEST_F(AudioSourceTest, PlayUsesTheSourceClipAndPlayOnAwakePlaysOnEachActivation) {
    auto& go = w.Create("Door");
    // Inactive before the source is added, so that the clip and playOnAwake are in place when the
    // first activation comes.
    go.SetActive(false);
    auto& source = go.AddComponent<AudioSource>();
    source.clip = Clip("sounds/shot.wav");
    source.playOnAwake = true;
    EXPECT_TRUE(rec.Plays().empty());
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    source.playOnAwake = false;
    source.Play();
    // Two activations and one direct call to Play.
    ASSERT_EQ(rec.Plays().size(), 3u);
    for (auto& play : rec.Plays()) EXPECT_EQ(play.clip, "sounds/shot.wav");

    source.clip = nullptr;
    source.Play();
    EXPECT_EQ(rec.Plays().size(), 3u);
}

TEST(AudioSystemTest, WithoutABackendSoundsGoNowhere) {
    test::TestWorld w;
    auto& source = w.Create("Gun").AddComponent<AudioSource>();
    AudioClip clip;
    clip.path = "sounds/none.wav";
    source.PlayOneShot(&clip);
    EXPECT_EQ(w->System<vt::AudioSystem>().Backend(), nullptr);
}

}  // namespace
