#pragma once
// Renderer tests draw a world into an offscreen target on a private Xvfb server and read the pixels.
// The target is portrait, a quarter of the 1080 x 1920 canvas on each axis.

#include <memory>

#include <gtest/gtest.h>

#include "app/desktop/render_target.h"
#include "app/desktop/renderer.h"
#include "app/desktop/window.h"
#include "app/xvfb_display.h"
#include "platform/camera/camera.h"
#include "support/test_world.h"

namespace test {

struct Rgb {
    int r, g, b;
};

// Starts one Xvfb server for the test suite; skips when Xvfb is not installed, fails when it will not run.
class XvfbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static std::unique_ptr<XvfbDisplay> display_;
};

class RenderTest : public XvfbTest {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override;
    void TearDown() override;

    // Draws the world as it stands.
    app::RgbaImage Render();
    // Screen pixels: origin bottom-left, y up.
    static Rgb PixelAt(const app::RgbaImage& image, int x, int y);
    // Pixels close to the colour (each channel within the tolerance, 0 to 255).
    static int CountNear(const app::RgbaImage& image, Rgb colour, int tolerance);

    // A camera at `position` looking at `target`, tagged as the main one.
    vt::Camera& AddCamera(vt::Vec3 position, vt::Vec3 target);

    TempDir content;
    TestWorld world{content.Path()};
    std::unique_ptr<app::Window> window;
    std::unique_ptr<app::Renderer> renderer;
    std::unique_ptr<app::RenderTarget> target;
};

}  // namespace test
