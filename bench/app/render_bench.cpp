// Frames a second of a room-sized scene with a heads-up display, and of the authored hub (its room, the
// stand with all 49 models, the character and the hub menus), at 540 x 960, drawn and presented in a
// window on Xvfb, against the bare clear-and-present loop on the same window. Also reports the
// process's peak memory.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/desktop/gl.h"
#include "app/desktop/renderer.h"
#include "app/desktop/window.h"
#include "app/xvfb_display.h"
#include "platform/camera/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "support/test_world.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

vt::MeshRenderer& Part(test::TestWorld& w, vt::Transform* parent, vt::PrimitiveShape shape, vt::Vec3 at,
                       vt::Vec3 size, vt::Color color) {
    vt::GameObject& o = w.Create("Part", parent);
    o.GetTransform().SetLocalPosition(at);
    auto& r = o.AddComponent<vt::MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.color = color;
    return r;
}

// A soldier-like composite of six parts.
void Figure(test::TestWorld& w, vt::Vec3 at, vt::Color color) {
    vt::Transform& root = w.Create("Figure").GetTransform();
    root.SetPosition(at);
    using S = vt::PrimitiveShape;
    Part(w, &root, S::Capsule, {0, 1.1f, 0}, {0.6f, 1.0f, 0.4f}, color);
    Part(w, &root, S::Sphere, {0, 1.85f, 0}, {0.4f, 0.4f, 0.4f}, {0.9f, 0.75f, 0.6f, 1});
    for (float side : {-1.0f, 1.0f}) {
        Part(w, &root, S::Cylinder, {side * 0.4f, 1.2f, 0}, {0.15f, 0.7f, 0.15f}, color);
        Part(w, &root, S::Box, {side * 0.15f, 0.35f, 0}, {0.2f, 0.7f, 0.25f}, {0.2f, 0.2f, 0.25f, 1});
    }
    Part(w, &root, S::Box, {0.3f, 1.2f, 0.4f}, {0.1f, 0.15f, 0.7f}, {0.1f, 0.1f, 0.1f, 1});
}

// The size is set on the RectTransform before T is added. The returned reference lets the caller
// set what only T has, such as a colour, a fill or a text.
template <class T>
T& Element(test::TestWorld& w, vt::Transform& canvas, vt::Vec2 at, vt::Vec2 size) {
    vt::GameObject& o = w.Create("Element", &canvas);
    o.GetTransform().SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<vt::RectTransform>().size = size;
    return o.AddComponent<T>();
}

void BuildRoom(test::TestWorld& w) {
    vt::GameObject& eye = w.Create("Main Camera");
    eye.tag = "MainCamera";
    eye.GetTransform().SetPosition({0, 14, -10});
    eye.GetTransform().LookAt({0, 0, 2});
    eye.AddComponent<vt::Camera>();
    using S = vt::PrimitiveShape;
    Part(w, nullptr, S::Box, {0, -0.05f, 0}, {16, 0.1f, 24}, {0.6f, 0.6f, 0.55f, 1});
    for (float side : {-1.0f, 1.0f}) {
        Part(w, nullptr, S::Box, {side * 8, 1, 0}, {0.4f, 2, 24}, {0.5f, 0.5f, 0.6f, 1});
        Part(w, nullptr, S::Box, {0, 1, side * 12}, {16, 2, 0.4f}, {0.5f, 0.5f, 0.6f, 1});
    }
    // Five columns 3 apart and four rows 5 apart: i = 7 falls in column 2, row 1, so it stands at
    // x 0, z -3, and being odd it is a box.
    for (int i = 0; i < 20; ++i)
        Part(w, nullptr, i % 2 ? S::Box : S::Cylinder, {-6.0f + (i % 5) * 3, 0.5f, -8.0f + (i / 5) * 5.0f},
             {1, 1, 1}, {0.7f, 0.5f, 0.3f, 1});
    for (int i = 0; i < 8; ++i)
        Figure(w, {-5.0f + (i % 4) * 3.3f, 0, 2.0f + (i / 4) * 4.0f}, {0.7f, 0.2f, 0.2f, 1});
    Figure(w, {0, 0, -6}, {0.2f, 0.4f, 0.8f, 1});
    // The effects need simulated time before they have anything to show. The stage advances this
    // world by half a second after building it, and the benchmark then draws it without advancing
    // it further.
    for (float x : {-3.0f, 3.0f}) {
        auto& sparks = w.Create("Sparks").AddComponent<vt::ParticleEffect>();
        sparks.GetTransform().SetPosition({x, 1, 0});
        sparks.loop = true;
        sparks.rate = 40;
        auto& label = w.Create("Label").AddComponent<vt::TextMesh>();
        label.GetTransform().SetPosition({x, 3, 4});
        label.text = "-25";
    }

    vt::Transform& canvas = w.Create("HUD").GetTransform();
    canvas.GetGameObject().AddComponent<vt::Canvas>();
    Element<vt::Image>(w, canvas, {0, 860}, {900, 60}).color = {0, 0, 0, 0.6f};
    // The bar shares its centre with the dark panel made just before, which leaves a border of 10
    // units at each end and 8 above and below. A fill of 0.7 covers 616 of its 880 units.
    auto& health = Element<vt::Image>(w, canvas, {0, 860}, {880, 44});
    health.color = {0.2f, 0.9f, 0.3f, 1};
    health.fillMethod = vt::Image::FillMethod::Horizontal;
    health.fillAmount = 0.7f;
    for (int i = 0; i < 5; ++i)
        Element<vt::Image>(w, canvas, {-360.0f + i * 180, 790}, {170, 30}).color = {0.3f, 0.6f, 1, 1};
    Element<vt::Image>(w, canvas, {0, -600}, {400, 400}).color = {1, 1, 1, 0.3f};
    Element<vt::Image>(w, canvas, {0, -600}, {160, 160}).color = {1, 1, 1, 0.7f};
    auto& reload = Element<vt::Image>(w, canvas, {380, -300}, {160, 160});
    reload.fillMethod = vt::Image::FillMethod::Radial360;
    reload.fillAmount = 0.4f;
    Element<vt::Image>(w, canvas, {460, 880}, {100, 100}).color = {0.9f, 0.9f, 0.9f, 1};
    Element<vt::Text>(w, canvas, {-380, 700}, {300, 80}).text = "1250";
    Element<vt::Text>(w, canvas, {380, 700}, {300, 80}).text = "Room 3/5";
    Element<vt::Text>(w, canvas, {380, -420}, {300, 80}).text = "12 / 30";
}

// Members are destroyed in reverse order, so the renderer goes before the window it draws in, and
// the window before the display it was opened on; keep that order when adding members. A null
// window marks a failed start, and `error` then holds the reason.
struct Stage {
    test::XvfbDisplay display;
    std::unique_ptr<app::Window> window;
    std::unique_ptr<test::TestWorld> world;
    std::unique_ptr<app::Renderer> renderer;
    std::string error;

    std::unique_ptr<test::TestWorld> hub;

    Stage() {
        if (!display.Running()) {
            error = display.Error();
            return;
        }
        // Without vsync, Present does not wait for the display's refresh, which would otherwise
        // cap the frame rate and hide the cost of drawing.
        window =
            app::Window::Open({.width = kWidth, .height = kHeight, .hidden = false, .vsync = false}, error);
        if (!window) return;
        world = std::make_unique<test::TestWorld>();
        world->world.GetInput().SetScreenSize({kWidth, kHeight});
        BuildRoom(*world);
        world->Advance(0.5);
        hub = std::make_unique<test::TestWorld>();
        hub->world.GetInput().SetScreenSize({kWidth, kHeight});
        hub->world.LoadScene("Boot");
        hub->Frames(2);
        hub->world.LoadScene("Hub");
        hub->Advance(1);  // the black-out lifted, the panels in place
        // Created only once the window is open. The one renderer draws both worlds.
        renderer = std::make_unique<app::Renderer>(world->world.Options().contentDir);
    }
};

// The first benchmark to run builds the stage, before its timed loop starts, and the others reuse
// it. Both worlds are therefore in memory whichever benchmark is running.
Stage& GetStage() {
    static Stage stage;
    return stage;
}

// The kernel's line holds a label, padding and a number in kB. Skipping the six characters of the
// label leaves text that stod reads up to the unit, so 204800 kB gives 200. The peak belongs to
// the whole process and does not fall between benchmarks. A missing file or line gives 0.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Call this after the timed loop, when the iteration count is final. The rate counter divides that
// count by the measured time: 600 frames in 2 seconds report 300.
void Report(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void BM_ClearAndPresent(benchmark::State& state) {
    Stage& stage = GetStage();
    // SkipWithError does not leave the function by itself; without the return, the null window
    // would be used below.
    if (!stage.window) return state.SkipWithError(stage.error.c_str());
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stage.window->Present();
    }
    Report(state);
}
// Wall-clock time is what counts here, because the display server is a separate process and its
// share of presenting does not appear in this process's processor time.
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

void BM_RoomWithHud(benchmark::State& state) {
    Stage& stage = GetStage();
    if (!stage.window) return state.SkipWithError(stage.error.c_str());
    // The world is not advanced inside the loop, so the figure covers drawing and presenting but
    // no simulation.
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        stage.renderer->Draw(stage.world->world, kWidth, kHeight);
        stage.window->Present();
    }
    Report(state);
}
BENCHMARK(BM_RoomWithHud)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

void BM_Hub(benchmark::State& state) {
    Stage& stage = GetStage();
    if (!stage.window) return state.SkipWithError(stage.error.c_str());
    // Without this check, a failed load would go unnoticed and the time of some other scene would
    // be reported as the hub's.
    if (stage.hub->world.ActiveSceneName() != "Hub") return state.SkipWithError("the hub did not open");
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        stage.renderer->Draw(stage.hub->world, kWidth, kHeight);
        stage.window->Present();
    }
    Report(state);
}
BENCHMARK(BM_Hub)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
