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
    EXPECT_GE(w->FindSystem<Late>()->updates, 2);
}

}  // namespace
