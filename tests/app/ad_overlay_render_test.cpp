#include <cstdlib>

#include "app/render_fixture.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ads.h"
#include "platform/services/local_ad_mediation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace test {
namespace {

// The ad video is drawn in front of every game canvas, mid-countdown, at the documentation's 540 x 960.
// With VANTORRA_AD_SCREEN set to a file name the picture is also written there (docs/screens/ad-video.png).
class AdVideoRenderTest : public XvfbTest {};

TEST_F(AdVideoRenderTest, TheVideoCoversTheGameMidCountdown) {
    constexpr int kShotWidth = 540, kShotHeight = 960;
    TempDir content;
    TestWorld world{content.Path()};
    std::string error;
    auto window = app::Window::Open(
        {.width = kShotWidth, .height = kShotHeight, .hidden = true, .vsync = false}, error);
    ASSERT_TRUE(window) << error;
    app::Renderer renderer(content.Path());
    app::RenderTarget target(kShotWidth, kShotHeight);
    world->GetInput().SetScreenSize({kShotWidth, kShotHeight});

    // A bright game screen at a high sort order, which the video must hide.
    vt::GameObject& game = world.Create("GameCanvas");
    game.AddComponent<vt::Canvas>().sortOrder = 30000;
    vt::GameObject& panel = world.Create("GamePanel", &game.GetTransform());
    panel.AddComponent<vt::RectTransform>().size = vt::Canvas::kReferenceResolution;
    panel.AddComponent<vt::Image>().color = {1, 0, 1, 1};

    vt::ServiceSettings settings;
    settings.interstitialUnitId = "0123456789abcdef";
    settings.rewardedUnitId = "fedcba9876543210";
    settings.adLoadSeconds = 0;
    settings.adVideoSeconds = 5;
    vt::AdMediationService& ads =
        world->AddSystem(std::make_unique<vt::Ads>(std::make_unique<vt::LocalAdMediation>(*world, settings)))
            .Service();
    ads.SetSdkKey(std::string(86, 'k'));
    ads.Initialize();
    ads.Load(vt::AdUnitKind::Rewarded, settings.rewardedUnitId);
    world.Frames(1);
    ads.Show(vt::AdUnitKind::Rewarded, settings.rewardedUnitId);
    world.Frames(90);

    target.Bind();
    renderer.Draw(*world, kShotWidth, kShotHeight);
    const app::RgbaImage shot = target.ReadPixels();
    if (const char* file = std::getenv("VANTORRA_AD_SCREEN")) {
        EXPECT_TRUE(shot.WritePng(file));
    }

    const auto pixel = [&](int x, int y) {
        const uint8_t* p = shot.At(x, shot.height - 1 - y);
        return Rgb{p[0], p[1], p[2]};
    };
    // No magenta from the game anywhere; the backdrop in a corner, the blue "Learn more" button below the
    // video (canvas (0, -520), half a pixel per canvas unit), white title text near the top.
    int magenta = 0, white = 0;
    for (int y = 0; y < kShotHeight; ++y) {
        for (int x = 0; x < kShotWidth; ++x) {
            const Rgb c = pixel(x, y);
            magenta += c.r > 200 && c.g < 60 && c.b > 200;
            white += y > kShotHeight / 2 + 330 && c.r > 220 && c.g > 220 && c.b > 220;
        }
    }
    EXPECT_EQ(magenta, 0);
    EXPECT_GT(white, 200);
    const Rgb corner = pixel(5, 5);
    EXPECT_LT(corner.r + corner.g + corner.b, 60);
    const Rgb button = pixel(kShotWidth / 2 - 120, kShotHeight / 2 - 260);
    EXPECT_GT(button.b, 180);
    EXPECT_LT(button.r, 90);
}

}  // namespace
}  // namespace test
