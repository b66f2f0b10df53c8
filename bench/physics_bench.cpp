// One physics step of a busy room: 30 agent capsules (kinematic bodies moved by their code), 300 bullets
// (small kinematic triggers moved by their code every step) and 60 static boxes, against the two bare
// Bullet baselines of bare_room.h with the same colliders filtered to the same pairs.
// Our step reports its time against both (vs_minimal, vs_equal_work: the baselines must run first, in the
// same process). Every variant reports heap allocations (of every kind) per steady-state step; the
// baselines also their broad-phase pairs per step.

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "bare_room.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kWarmUpSteps = 200;

// Time per step of each variant's last run, for the ratios.
double g_minimalSeconds = 0, g_equalWorkSeconds = 0;

// Runs the steady-state loop: allocations and processor time per step.
template <class Step>
double Measure(benchmark::State& state, Step&& step) {
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    test::AllocationCounter allocations;
    const std::clock_t start = std::clock();
    for (auto _ : state) step();
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocations.Count()) / steps;
    return seconds / steps;
}

void BareBulletStep(benchmark::State& state, bool equalWork, double& secondsPerStep) {
    bench::BareRoom room(bench::RoomLayout::Busy(), equalWork);
    secondsPerStep = Measure(state, [&room] { room.Step(); });
    state.counters["pairs_per_step"] =
        static_cast<double>(room.Pairs()) / static_cast<double>(state.iterations() + kWarmUpSteps);
}
void BM_BareBulletStep(benchmark::State& state) {
    BareBulletStep(state, false, g_minimalSeconds);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);
void BM_EqualWorkBulletStep(benchmark::State& state) {
    BareBulletStep(state, true, g_equalWorkSeconds);
}
BENCHMARK(BM_EqualWorkBulletStep)->Unit(benchmark::kMicrosecond);

// Our layer, driven the way the world drives it each fixed step.
class OurRoom {
public:
    OurRoom() : room_(bench::RoomLayout::Busy()), physics_(world_.System<vt::PhysicsWorld>()) {
        auto& assets = world_.GetAssets();
        for (const auto& b : room_.boxes) {
            auto& go = world_.CreateObject("Box");
            go.layer = assets.LayerIndex("Wall");
            go.GetTransform().SetPosition(b.position);
            go.AddComponent<vt::BoxCollider>().size = b.size;
        }
        for (const vt::Vec3& centre : room_.agentCentres) {
            auto& go = world_.CreateObject("Agent");
            go.layer = assets.LayerIndex("Enemy");
            go.GetTransform().SetPosition(centre);
            go.AddComponent<vt::Rigidbody>().isKinematic = true;
            auto& capsule = go.AddComponent<vt::CapsuleCollider>();
            capsule.radius = room_.agentRadius;
            capsule.height = room_.agentHeight;
            agents_.push_back(&go.GetTransform());
        }
        positions_ = room_.bulletStarts;
        velocities_ = room_.bulletVelocities;
        for (const vt::Vec3& at : positions_) {
            auto& go = world_.CreateObject("Bullet");
            go.layer = assets.LayerIndex("Bullet");
            go.GetTransform().SetPosition(at);
            go.AddComponent<vt::Rigidbody>().isKinematic = true;
            auto& sphere = go.AddComponent<vt::SphereCollider>();
            sphere.radius = room_.bulletRadius;
            sphere.isTrigger = true;
            bullets_.push_back(&go.GetTransform());
        }
    }

    [[gnu::noinline]] void Step() {
        for (size_t i = 0; i < agents_.size(); ++i)
            agents_[i]->SetPosition(room_.Walk(room_.agentCentres[i], i, step_));
        for (size_t i = 0; i < bullets_.size(); ++i) {
            room_.Fly(i, positions_[i], velocities_[i]);
            bullets_[i]->SetPosition(positions_[i]);
        }
        physics_.FixedStep(bench::kPhysicsStep);
        physics_.AfterFixedStep();
        ++step_;
    }

private:
    const bench::RoomLayout room_;
    vt::World world_;
    vt::PhysicsWorld& physics_;
    std::vector<vt::Transform*> agents_, bullets_;
    std::vector<vt::Vec3> positions_, velocities_;
    int step_ = 0;
};

void BM_PhysicsWorldStep(benchmark::State& state) {
    OurRoom room;
    const double seconds = Measure(state, [&room] { room.Step(); });
    if (g_minimalSeconds > 0) state.counters["vs_minimal"] = seconds / g_minimalSeconds;
    if (g_equalWorkSeconds > 0) state.counters["vs_equal_work"] = seconds / g_equalWorkSeconds;
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
