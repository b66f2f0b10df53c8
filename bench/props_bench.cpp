// Twenty destructible crates of the authored prefab broken at once by twenty player bullets, in a room of
// a floor and four solid walls.
//
// BM_TwentyCratesBreak reports, per round (a fresh room each), the processor time and heap allocations
// of the frame in which the bullets break the crates (break_frame_us, break_frame_allocs), those of a
// quiet frame of the same room just before (quiet_frame_us), and the mean per frame over the 10 s the
// parts then fly, sink and go out, with the bullets ending at the far wall (after_us_per_frame,
// after_allocs_per_frame), and the allocations per frame of the next two seconds, everything gone
// (gone_allocs_per_frame).

#include <benchmark/benchmark.h>

#include <time.h>
#include <cstddef>
#include <string>
#include <vector>

#include "game/props/destroyable_object.h"
#include "game/weapons/bullet.h"
#include "platform/core/assets.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/pool/object_pool.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace {

constexpr int kCrates = 20;
constexpr float kSpacing = 2.5f;  // wider than a crate's band of breaking, so each bullet breaks one
constexpr float kCrateZ = 10;
constexpr float kSpeed = 40;
constexpr float kFrame = 1.0f / 60;
constexpr int kAfterFrames = 600;  // the parts' ten seconds
constexpr int kGoneFrames = 120;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Timed {
    double seconds = 0;
    size_t allocations = 0;
};

class CrateRoom {
public:
    CrateRoom() {
        const float half = kCrates * kSpacing / 2 + 2;
        Solid("Floor", {0, -0.1f, 15}, {2 * half, 0.2f, 40}, 6);
        Solid("Far", {0, 1.5f, 30}, {2 * half, 3, 0.5f}, 5).name = "Far";
        vt::GameObject& crate = *w_->GetAssets().LoadPrefab("prefabs/props/crate.json");
        bullet_ = w_->GetAssets().LoadPrefab("prefabs/weapons/bullet.json");
        for (int i = 0; i < kCrates; ++i) {
            vt::GameObject& copy = w_->Instantiate(crate, {X(i), 0, kCrateZ}, vt::Quat::Identity());
            crates_.push_back(copy.GetComponent<game::DestroyableObject>());
        }
        w_->System<vt::ObjectPool>().Prewarm(*bullet_, kCrates);
        w_.Frames(5);
    }

    Timed Frame() {
        test::AllocationCounter allocations;
        const double start = CpuSeconds();
        w_->Frame(kFrame);
        return {CpuSeconds() - start, allocations.Count()};
    }
    // Bullets just short of the crates: the next steps carry them in.
    void Fire() {
        vt::ObjectPool& pool = w_->System<vt::ObjectPool>();
        for (int i = 0; i < kCrates; ++i) {
            vt::GameObject& b = pool.Spawn(*bullet_, {X(i), 0.9f, kCrateZ - 0.7f}, vt::Quat::Identity());
            b.GetComponent<game::Bullet>()->SetSettings(false, nullptr, kSpeed, 0, 1, 0, 1, 1, 0);
        }
    }
    int Broken() const {
        int count = 0;
        for (const game::DestroyableObject* crate : crates_) count += crate->PartsDestroyed().front() ? 1 : 0;
        return count;
    }

private:
    static float X(int i) { return (static_cast<float>(i) - (kCrates - 1) / 2.0f) * kSpacing; }
    vt::GameObject& Solid(const char* name, vt::Vec3 at, vt::Vec3 size, int layer) {
        vt::GameObject& box = w_.Create(name);
        box.layer = layer;
        box.GetTransform().SetPosition(at);
        box.AddComponent<vt::BoxCollider>().size = size;
        return box;
    }

    test::TestWorld w_;
    vt::GameObject* bullet_ = nullptr;
    std::vector<game::DestroyableObject*> crates_;
};

void BM_TwentyCratesBreak(benchmark::State& state) {
    Timed quiet, broke, after, gone;
    for (auto _ : state) {
        state.PauseTiming();
        CrateRoom room;
        const Timed q = room.Frame();
        room.Fire();
        Timed last;
        for (int i = 0; i < 10 && room.Broken() < kCrates; ++i) last = room.Frame();
        if (room.Broken() != kCrates) return state.SkipWithError("not every crate broke");
        for (int i = 0; i < kAfterFrames; ++i) {
            const Timed f = room.Frame();
            after.seconds += f.seconds;
            after.allocations += f.allocations;
        }
        for (int i = 0; i < kGoneFrames; ++i) gone.allocations += room.Frame().allocations;
        quiet.seconds += q.seconds;
        broke.seconds += last.seconds;
        broke.allocations += last.allocations;
        state.ResumeTiming();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["quiet_frame_us"] = 1e6 * quiet.seconds / rounds;
    state.counters["break_frame_us"] = 1e6 * broke.seconds / rounds;
    state.counters["break_frame_allocs"] = static_cast<double>(broke.allocations) / rounds;
    state.counters["after_us_per_frame"] = 1e6 * after.seconds / rounds / kAfterFrames;
    state.counters["after_allocs_per_frame"] = static_cast<double>(after.allocations) / rounds / kAfterFrames;
    state.counters["gone_allocs_per_frame"] = static_cast<double>(gone.allocations) / rounds / kGoneFrames;
}
BENCHMARK(BM_TwentyCratesBreak)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
