/*
 * Runs the desktop runner on a tiny scene written to a temp folder, then reads the screenshot back
 * from disk to check simulated time, picture size and colours. A separate test clears the display
 * variables and expects RunDesktop to return no exit code at all.
 */
#include "app/desktop/desktop_runner.h"

#include <cstdlib>

#include "app/desktop/rgba_image.h"
#include "app/render_fixture.h"

namespace test {
namespace {

// A boot scene with a camera looking at a red box.
constexpr const char* kBootScene = R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -6],
      "components": [ { "type": "Camera", "backgroundColor": [0, 0, 0] } ] },
    { "name": "Crate", "components": [ { "type": "MeshRenderer", "color": [1, 0, 0] } ] }
] })";

class DesktopRunnerTest : public XvfbTest {
protected:
    // The folders belong to the fixture, so they outlive a runner created in the test body.
    app::CommandLine Command() {
        app::CommandLine cmd;
        cmd.contentDir = content.Path();
        cmd.dataDir = data.Path();
        content.Write("scenes/Boot.json", kBootScene);
        return cmd;
    }
    TempDir content, data;
};

TEST_F(DesktopRunnerTest, ScreenshotRendersTheBootSceneAfterTheGivenTime) {
    app::CommandLine cmd = Command();
    cmd.width = 90;
    cmd.height = 160;
    cmd.seconds = 0.1;
    cmd.screenshot = data.Path() / "shot.png";
    app::DesktopRunner runner(cmd);
    EXPECT_EQ(runner.Run(), 0);
    // One 60 Hz frame of tolerance: roughly 0.083 to 0.117 s passes.
    EXPECT_NEAR(runner.GetWorld().Time(), 0.1, 1.0 / 60);

    app::RgbaImage shot;
    ASSERT_TRUE(app::RgbaImage::Load(*cmd.screenshot, shot));
    ASSERT_EQ(shot.width, 90);
    ASSERT_EQ(shot.height, 160);
    // The centre of 90 x 160 falls on the red box, the corner on the black background. Red needs
    // only to pass 100, which leaves room for shading.
    const uint8_t* middle = shot.At(45, 80);
    EXPECT_GT(middle[0], 100);
    EXPECT_LT(middle[1] + middle[2], 20);
    const uint8_t* corner = shot.At(1, 1);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
}

// Sets an environment variable for the scope, or clears it with null.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change below, which may invalidate getenv's pointer. An empty old_
        // means the variable was unset, so the destructor removes it instead of setting it to "".
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL then falls back to its display-less drivers, which are no place to play.
TEST(DesktopRunnerNoDisplayTest, PlayingNeedsADisplay) {
    // SDL_VIDEODRIVER is cleared too, as it would otherwise choose the driver whatever the
    // displays say.
    ScopedEnv x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    TempDir data;
    app::CommandLine cmd;
    cmd.dataDir = data.Path();
    EXPECT_EQ(app::RunDesktop(cmd), std::nullopt);
}

}  // namespace
}  // namespace test
