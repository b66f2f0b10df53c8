// Loading the hub after the boot scene, as returning from a level does: reading its content, building the
// room, the stand and all 49 weapon models, waking its components and the first frame, where the hub
// controller dresses every model and finds the best parameter values (target: 60 ms). "First" reads
// every prefab in a fresh world; "Again" loads it once more in the same world, with the prefabs read.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path DataDir() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantorra-hub-load-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

void OpenHub(vt::World& world) {
    world.LoadScene("Hub");
    world.Frames(1, kFrame);
}

void Report(benchmark::State& state, const vt::World& world) {
    state.counters["errors"] = static_cast<double>(world.SceneErrors().size());
    state.counters["in_hub"] = world.ActiveSceneName() == "Hub";
}

void BM_HubLoadFirst(benchmark::State& state) {
    std::unique_ptr<vt::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world = std::make_unique<vt::World>(vt::WorldOptions{.dataDir = DataDir()});
        world->LoadScene("Boot");
        world->Frames(2, kFrame);  // the boot scene has opened its start scene
        state.ResumeTiming();
        OpenHub(*world);
    }
    Report(state, *world);
}
BENCHMARK(BM_HubLoadFirst)->Unit(benchmark::kMillisecond);

void BM_HubLoadAgain(benchmark::State& state) {
    vt::World world({.dataDir = DataDir()});
    world.LoadScene("Boot");
    world.Frames(2, kFrame);
    OpenHub(world);
    for (auto _ : state) OpenHub(world);
    Report(state, world);
}
BENCHMARK(BM_HubLoadAgain)->Unit(benchmark::kMillisecond);

}  // namespace
