/*
 * Checks when an effect counts as playing, as simulated time passes and as Play, Stop and the
 * object's active state change it.
 */
#include "platform/ui/particle_effect.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

TEST(ParticleEffectTest, PlaysForItsDurationFromCreationOrPlay) {
    test::TestWorld w;
    auto& fx = w.Create("Fx").AddComponent<vt::ParticleEffect>();
    fx.duration = 0.5f;
    EXPECT_TRUE(fx.IsPlaying());
    w.Advance(0.6);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    // Only 0.3 s into the new run, although 0.9 s have passed since creation, so Play must restart
    // the clock.
    w.Advance(0.3);
    EXPECT_TRUE(fx.IsPlaying());
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
}

TEST(ParticleEffectTest, ALoopPlaysUntilStoppedOrDeactivatedAndReplaysOnReactivation) {
    test::TestWorld w;
    auto& go = w.Create("Fx");
    auto& fx = go.AddComponent<vt::ParticleEffect>();
    fx.loop = true;
    w.Advance(5);
    EXPECT_TRUE(fx.IsPlaying());
    go.SetActive(false);
    EXPECT_FALSE(fx.IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(fx.IsPlaying());
    // Reactivation begins a new run; the five seconds played before do not carry over.
    EXPECT_EQ(fx.Elapsed(), 0);
}

TEST(ParticleEffectTest, WithoutPlayOnAwakeItWaitsForPlay) {
    test::TestWorld w;
    auto& go = w.Create("Fx");
    // Deactivated before the component is added, because on an active object it would start
    // playing at once, before playOnAwake could be cleared.
    go.SetActive(false);
    auto& fx = go.AddComponent<vt::ParticleEffect>();
    fx.playOnAwake = false;
    go.SetActive(true);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
}

}  // namespace
