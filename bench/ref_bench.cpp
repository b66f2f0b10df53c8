// Resolving handles: Ref<T>::Get() is on every hot path (routines, bindings, partners found once and
// read every frame). Measures a pass over live handles and one over handles whose targets are gone.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace {

constexpr int kObjects = 4096;

void BM_RefGetLive(benchmark::State& state) {
    vt::World world;
    std::vector<vt::Ref<vt::Transform>> refs;
    for (int i = 0; i < kObjects; ++i) refs.emplace_back(world.CreateObject("Object").GetTransform());
    for (auto _ : state) {
        int found = 0;
        for (const auto& r : refs) found += r.Get() != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_RefGetDestroyed(benchmark::State& state) {
    vt::World world;
    std::vector<vt::Ref<vt::Transform>> refs;
    for (int i = 0; i < kObjects; ++i) {
        vt::GameObject& object = world.CreateObject("Object");
        refs.emplace_back(object.GetTransform());
        world.Destroy(object);
    }
    for (auto _ : state) {
        int found = 0;
        for (const auto& r : refs) found += r.Get() != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_RefGetLive);
BENCHMARK(BM_RefGetDestroyed);

}  // namespace
