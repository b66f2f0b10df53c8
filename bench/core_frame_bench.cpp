// One frame of a busy scene: components with per-frame callbacks, running routines and pending
// delayed calls. Reports time per frame and heap allocations per steady-state frame (target: zero).
// A second scene reads and writes world-space transforms at the ends of chains of parents.

#include <benchmark/benchmark.h>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "support/alloc_counter.h"

namespace {

class Spinner : public vt::Component {
    VT_TYPE(Spinner, vt::Component)

public:
    float angle = 0;
    void Pulse() { Invoke("Pulse", 5.0f); }  // a long chain: always one call pending

protected:
    void Update() override {
        angle += GetWorld().DeltaTime() * 90.0f;
        GetTransform().SetLocalEulerAngles({0, angle, 0});
    }
};

VT_REFLECT(Spinner) {
    type.Method("Pulse", &Spinner::Pulse);
}

// A routine that steps every frame and never allocates.
class Bob final : public vt::Routine {
public:
    explicit Bob(vt::Transform& t) : target_(t) {}
    vt::RoutineStep Step(vt::RoutineContext& ctx) override {
        if (vt::Transform* t = target_.Get()) {
            phase_ += ctx.deltaTime;
            t->SetLocalPosition({0, phase_ - static_cast<int>(phase_), 0});
        }
        return vt::RoutineStep::NextFrame();
    }

private:
    vt::Ref<vt::Transform> target_;
    float phase_ = 0;
};

void BM_BusyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    vt::World world;
    for (int i = 0; i < count; ++i) {
        auto& go = world.CreateObject("Spinner");
        auto& s = go.AddComponent<Spinner>();
        s.Pulse();
        s.StartRoutine(std::make_unique<Bob>(go.GetTransform()));
    }
    world.Frames(120);  // warm: storage has grown to its steady size
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        test::AllocationCounter frameAllocations;
        world.Frame(1.0f / 60.0f);
        allocations += frameAllocations.Count();
        ++frames;
    }
    state.counters["components"] = count;
    state.counters["routines"] = static_cast<double>(world.GetScheduler().RunningRoutines());
    state.counters["pending_calls"] = static_cast<double>(world.GetScheduler().PendingCalls());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

BENCHMARK(BM_BusyFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Reads and writes world-space values at the end of a chain of parents, as followers and aimers do.
class Aimer : public vt::Component {
    VT_TYPE(Aimer, vt::Component)

protected:
    void Update() override {
        vt::Transform& t = GetTransform();
        vt::Vec3 ahead = t.TransformPoint({0, 0, 1});
        t.SetPosition(t.Position() + (ahead - t.Position()) * 0.001f);
        t.SetRotation(t.Rotation() * vt::Quat::AngleAxis(1.0f, t.Up()));
    }
};

VT_REFLECT(Aimer) {}

void BM_NestedTransforms(benchmark::State& state) {
    const int chains = static_cast<int>(state.range(0));
    constexpr int kDepth = 4;
    vt::World world;
    for (int i = 0; i < chains; ++i) {
        vt::Transform* parent = nullptr;
        for (int d = 0; d < kDepth; ++d) {
            auto& go = world.CreateObject("Link", parent);
            go.GetTransform().SetLocalPosition({1, 0, 0});
            go.GetTransform().SetLocalEulerAngles({0, 30, 10});
            parent = &go.GetTransform();
        }
        parent->GetGameObject().AddComponent<Aimer>();
    }
    world.Frames(10);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.counters["aimers"] = chains;
}

BENCHMARK(BM_NestedTransforms)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
