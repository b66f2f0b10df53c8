// Navigation costs in a typical room: building the mesh (a 20 x 60 floor with 30 box obstacles) and one
// frame of 30 patrolling agents, with heap allocations per steady-state frame (target: zero). The frame
// with no agents is the baseline to read the agents' share against.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/navigation_system.h"
#include "support/alloc_counter.h"

namespace {

void AddBox(vt::World& world, vt::Vec3 position, vt::Vec3 size, bool walkable, float yaw) {
    auto& go = world.CreateObject("Box");
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetEulerAngles({0, yaw, 0});
    auto& source = go.AddComponent<vt::NavMeshSource>();
    source.size = size;
    source.walkable = walkable;
}

void BuildRoom(vt::World& world) {
    AddBox(world, {0, -0.5f, 0}, {20, 1, 60}, true, 0);
    for (int i = 0; i < 30; ++i) {
        const float x = -6.0f + 6.0f * static_cast<float>(i % 3);
        const float z = -27.0f + 6.0f * static_cast<float>(i / 3);
        AddBox(world, {x, 1, z}, {1.5f, 2, 1.5f}, false, 30.0f * static_cast<float>(i));
    }
}

struct Patrol {
    vt::NavMeshAgent* agent;
    vt::Vec3 ends[2];
    int leg = 0;
};

void BM_NavMeshBuild(benchmark::State& state) {
    vt::World world;
    BuildRoom(world);
    auto& nav = world.System<vt::NavigationSystem>();
    for (auto _ : state) nav.Rebuild();
    state.counters["has_mesh"] = nav.HasNavMesh();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_AgentsFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    vt::World world;
    BuildRoom(world);
    world.System<vt::NavigationSystem>();
    std::vector<Patrol> patrols;
    for (int i = 0; i < count; ++i) {
        const float x = -9.0f + 2.0f * static_cast<float>(i % 10);
        const float z = -29.0f + static_cast<float>(i / 10);
        auto& go = world.CreateObject("Agent");
        go.GetTransform().SetPosition({x, 0, z});
        Patrol p{&go.AddComponent<vt::NavMeshAgent>(), {{x, 0, z}, {-x, 0, -z}}};
        p.agent->SetDestination(p.ends[1]);
        p.leg = 1;
        patrols.push_back(p);
    }
    // Turns an agent round at the end of its leg, checked every 0.8 s and staggered, as a patrolling enemy
    // does.
    int frame = 0;
    auto turn = [&patrols, &frame] {
        ++frame;
        for (size_t i = 0; i < patrols.size(); ++i) {
            Patrol& p = patrols[i];
            if ((frame + static_cast<int>(i)) % 48 != 0 || p.agent->RemainingDistance() > 3) continue;
            p.leg = 1 - p.leg;
            p.agent->SetDestination(p.ends[p.leg]);
        }
    };
    for (int i = 0; i < 600; ++i) {  // warm: everyone walking, some already turned
        world.Frame(1.0f / 60.0f);
        turn();
    }
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        test::AllocationCounter frameAllocations;
        world.Frame(1.0f / 60.0f);
        turn();
        allocations += frameAllocations.Count();
        ++frames;
    }
    int onMesh = 0;
    for (const Patrol& p : patrols) onMesh += p.agent->IsOnNavMesh();
    state.counters["agents_on_mesh"] = onMesh;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_AgentsFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
