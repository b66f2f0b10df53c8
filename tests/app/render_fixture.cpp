#include "app/render_fixture.h"

#include <cmath>
#include <cstdlib>

namespace test {

// SDL, Xlib and Mesa leave allocations behind at exit that the leak checker cannot tell from ours: their
// libraries are unloaded by then, or their threads are still winding down, so the reports point into
// unknown code and come and go with timing. The sanitizer build reads this hook; the address and
// undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

std::unique_ptr<XvfbDisplay> XvfbTest::display_;

void XvfbTest::SetUpTestSuite() {
    display_ = std::make_unique<XvfbDisplay>();
}

void XvfbTest::TearDownTestSuite() {
    display_.reset();
}

void XvfbTest::SetUp() {
    if (!display_->Installed())
        GTEST_SKIP() << "Xvfb is not installed; the renderer tests need it (package xvfb)";
    ASSERT_TRUE(display_->Running()) << display_->Error();
}

void RenderTest::SetUp() {
    XvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    window = app::Window::Open({.width = kWidth, .height = kHeight, .hidden = true, .vsync = false}, error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<app::Renderer>(content.Path());
    target = std::make_unique<app::RenderTarget>(kWidth, kHeight);
    world->GetInput().SetScreenSize({kWidth, kHeight});
}

void RenderTest::TearDown() {
    target.reset();
    renderer.reset();
    window.reset();
}

app::RgbaImage RenderTest::Render() {
    target->Bind();
    renderer->Draw(*world, kWidth, kHeight);
    return target->ReadPixels();
}

Rgb RenderTest::PixelAt(const app::RgbaImage& image, int x, int y) {
    const uint8_t* p = image.At(x, image.height - 1 - y);
    return {p[0], p[1], p[2]};
}

int RenderTest::CountNear(const app::RgbaImage& image, Rgb c, int tolerance) {
    int n = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        n += std::abs(image.pixels[i] - c.r) <= tolerance &&
             std::abs(image.pixels[i + 1] - c.g) <= tolerance &&
             std::abs(image.pixels[i + 2] - c.b) <= tolerance;
    }
    return n;
}

vt::Camera& RenderTest::AddCamera(vt::Vec3 position, vt::Vec3 lookAt) {
    vt::GameObject& object = world.Create("Main Camera");
    object.tag = "MainCamera";
    object.GetTransform().SetPosition(position);
    object.GetTransform().LookAt(lookAt);
    auto& camera = object.AddComponent<vt::Camera>();
    camera.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    return camera;
}

}  // namespace test
