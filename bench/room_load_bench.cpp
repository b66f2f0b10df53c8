// Loading each room scene of the level catalogue and of the tutorial levels: reading its content,
// building its objects and its navigation mesh, waking its components (target: 30 ms a room). "Next"
// loads a room after another room in the same world, as walking through a door does, so the shared
// prefabs are already read; "First" loads it into a fresh world after the boot scene, as the first room
// of a session, reading every prefab it uses.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/navigation/navigation_system.h"

namespace {

std::filesystem::path DataDir() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantorra-room-load-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

void Report(benchmark::State& state, vt::World& world) {
    state.counters["errors"] = static_cast<double>(world.SceneErrors().size());
    state.counters["has_mesh"] = world.System<vt::NavigationSystem>().HasNavMesh();
}

void BM_NextRoomLoad(benchmark::State& state, const std::string& scene) {
    vt::World world({.dataDir = DataDir()});
    world.LoadScene("Boot");
    world.LoadScene(scene);  // every prefab the room uses is read once
    for (auto _ : state) world.LoadScene(scene);
    Report(state, world);
}

void BM_FirstRoomLoad(benchmark::State& state, const std::string& scene) {
    std::unique_ptr<vt::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world = std::make_unique<vt::World>(vt::WorldOptions{.dataDir = DataDir()});
        world->LoadScene("Boot");
        state.ResumeTiming();
        world->LoadScene(scene);
    }
    Report(state, *world);
}

[[maybe_unused]] const bool registered = [] {
    for (int level = 0; level <= 5; ++level) {
        for (int room = 1; room <= 5; ++room) {
            const std::string scene = level == 0
                                          ? "TutorialLevel" + std::to_string(room)
                                          : "Level" + std::to_string(level) + "Room" + std::to_string(room);
            benchmark::RegisterBenchmark(("BM_NextRoomLoad/" + scene).c_str(), BM_NextRoomLoad, scene)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_FirstRoomLoad/" + scene).c_str(), BM_FirstRoomLoad, scene)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
