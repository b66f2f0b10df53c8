// What the ads and analytics facade costs a level. BM_LevelFrame plays a real room (Level1Room1 from the
// boot scene) with the facade and its recording services (facade:1: the connectivity routine waiting on
// its request every frame, the mediation listening) or with the facade removed (facade:0), and reports
// the processor time of whole World::Frame calls (cpu_us_per_frame) and heap allocations per steady frame
// (allocs_per_frame: a frame with no report must allocate nothing more). BM_LevelReports times the
// reports of one room's start and end into the recording services (reports_us: one start and one finish).

#include <benchmark/benchmark.h>

#include <time.h>
#include <memory>

#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/core/game_object.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/http.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_ad_mediation.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_http_client.h"
#include "platform/services/recording_notification_service.h"
#include "support/alloc_counter.h"
#include "support/test_world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A regular room opened from the boot scene, the player kept alive for the whole run.
class LevelRoom {
public:
    explicit LevelRoom(bool facade) {
        w_.world.AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        w_.world.AddSystem(std::make_unique<vt::Ads>(std::make_unique<vt::RecordingAdMediation>()));
        w_.world.AddSystem(analytics_.MakeSystem());
        w_.world.AddSystem(std::make_unique<vt::Http>(std::make_unique<vt::RecordingHttpClient>()));
        w_.world.LoadScene("Boot");
        if (!facade) {
            if (game::SDK* sdk = game::SDK::Instance(w_.world)) w_.world.Destroy(sdk->GetGameObject());
        }
        game::GlobalGameManager& ggm = *game::GlobalGameManager::Instance(w_.world);
        ggm.progressData.Tutorial = true;
        ggm.playerData.TutorialFirstLevelsPassed = true;
        ggm.Level = 1;
        ggm.Room = 1;
        game::LevelHolder::Instance(w_.world)->StartScene = "Level1Room1";
        w_.Frames(2);
        if (game::PlayerHealthSystem* health = game::PlayerHealthSystem::Instance(w_.world))
            health->SetHealth(1e30f);
        // Past the enemy set-up and the ability screen's offer: the fight is on.
        w_.Advance(3);
    }

    bool Ready() const {
        return w_.world.ActiveSceneName() == "Level1Room1" && game::GameManager::Instance(w_.world);
    }
    void Frame() { w_.world.Frame(kFrame); }
    vt::World& World() { return w_.world; }
    vt::RecordingAnalytics& Analytics() { return analytics_; }

private:
    vt::RecordingAnalytics analytics_;
    test::TestWorld w_;
};

void BM_LevelFrame(benchmark::State& state) {
    LevelRoom room(state.range(0) != 0);
    if (!room.Ready()) return state.SkipWithError("the room did not open");
    if ((game::SDK::Instance(room.World()) != nullptr) != (state.range(0) != 0))
        return state.SkipWithError("the facade is not as asked");
    double seconds = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        test::AllocationCounter frameAllocations;
        const double start = CpuSeconds();
        room.Frame();
        seconds += CpuSeconds() - start;
        allocations += frameAllocations.Count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_us_per_frame"] = 1e6 * seconds / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_LevelFrame)->ArgName("facade")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LevelReports(benchmark::State& state) {
    LevelRoom room(true);
    game::SDK* sdk = game::SDK::Instance(room.World());
    if (!room.Ready() || !sdk) return state.SkipWithError("the room did not open");
    double seconds = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        sdk->StartLevelEvent();
        sdk->CompleteLevelEvent();
        seconds += CpuSeconds() - start;
        room.Analytics().Clear();
    }
    state.counters["reports_us"] = 1e6 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelReports)->Unit(benchmark::kMicrosecond);

}  // namespace
