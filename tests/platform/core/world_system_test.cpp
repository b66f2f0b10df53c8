/*
 * Checks how a world steps its systems, passes on an application pause and counts frames, each in
 * a case where a simple loop could go wrong: a system added during the pass, a repeated pause, and
 * a clock that stands still.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

struct Late : vt::WorldSystem {
    explicit Late(vt::World&) {}
    int updates = 0;
    void Update(float) override { ++updates; }
};

// Creates another system from inside its own callback, as a click handler that spawns a camera would.
struct Spawner : vt::WorldSystem {
    explicit Spawner(vt::World& w) : world(w) {}
    vt::World& world;
    void Update(float) override { world.System<Late>(); }
};

TEST(WorldSystem, SystemCreatedDuringAPassIsSteppedSafely) {
    test::TestWorld w;
    w->System<Spawner>();
    w.Frames(3);
    ASSERT_NE(w->FindSystem<Late>(), nullptr);
    // Late is created during the first of three frames. Whether it is also stepped in that frame
    // is left open, so 2 and 3 updates both pass.
    EXPECT_GE(w->FindSystem<Late>()->updates, 2);
}

}  // namespace

namespace {

class PauseListener : public vt::Component {
    VT_TYPE(PauseListener, vt::Component)

public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

VT_REFLECT(PauseListener) {}

TEST(WorldSystem, ApplicationPauseReachesLiveComponentsOncePerChange) {
    test::TestWorld w;
    auto& live = w.Create().AddComponent<PauseListener>();
    auto& asleep = w.Create().AddComponent<PauseListener>();
    asleep.GetGameObject().SetActive(false);
    w->SetApplicationPaused(true);
    // Repeating the current state is not a change, so the live component hears only one true
    // before the false.
    w->SetApplicationPaused(true);
    w->SetApplicationPaused(false);
    EXPECT_EQ(live.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(asleep.heard.empty());
}

}  // namespace

namespace {

TEST(WorldTime, AdvanceCountsFramesSoAStoppedClockCannotHangIt) {
    test::TestWorld w;
    w->SetTimeScale(0);
    w.Advance(0.5);
    // Half a second is 30 frames of 1/60 s. They run even at time scale 0, where waiting for game
    // time to pass would never finish.
    EXPECT_EQ(w->FrameCount(), 30u);
    EXPECT_DOUBLE_EQ(w->Time(), 0.0);
    w->SetTimeScale(1);
    w.Advance(0.5);
    EXPECT_NEAR(w->Time(), 0.5, 1e-6);
}

}  // namespace
