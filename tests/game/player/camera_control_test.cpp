// The camera rig prefab driven through CameraControl: the aspect-fitted play camera, the view each camera
// state shows, and shakes and kicks that restart cleanly.

#include "game/player/camera_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/camera_switcher.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/assets.h"
#include "platform/core/input.h"
#include "support/test_world.h"

namespace game {
namespace {

class CameraControlTest : public ::testing::Test {
protected:
    // The real rig, through its first frame, on a screen of that size.
    CameraControl& Rig(vt::Vec2 screen = {1080, 1920}) {
        w->GetInput().SetScreenSize(screen);
        std::string error;
        vt::GameObject* rig = w->GetAssets().LoadPrefab("prefabs/player/camera_rig.json", &error);
        EXPECT_NE(rig, nullptr) << error;
        CameraControl& control = *w->Instantiate(*rig).GetComponent<CameraControl>();
        w.Frames(1);
        return control;
    }
    vt::Transform& PlayView(CameraControl& c) { return c._playCamera->GetTransform(); }

    test::TestWorld w;
};

struct AspectCase {
    const char* name;
    vt::Vec2 screen;
    vt::Vec3 offset;
};

class CameraAspectTest : public CameraControlTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CameraAspectTest, PlayCameraOffsetFitsTheScreen) {
    CameraControl& control = Rig(GetParam().screen);
    const vt::Vec3 want = GetParam().offset;
    const vt::Vec3 offset = control._playCamera->followOffset;
    EXPECT_NEAR(offset.x, want.x, 0.01f);
    EXPECT_NEAR(offset.y, want.y, 0.01f);
    EXPECT_NEAR(offset.z, want.z, 0.01f);
    // The main camera stands there from the first frame: the play camera is live in a room.
    const vt::Vec3 eye = vt::Camera::Main(*w)->GetTransform().Position();
    const vt::Vec3 expected = control._playCamera->follow->Position() + want;
    EXPECT_NEAR(eye.y, expected.y, 0.01f);
    EXPECT_NEAR(eye.z, expected.z, 0.01f);
    EXPECT_EQ(CameraControl::Instance(*w), &control);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraAspectTest,
                         ::testing::Values(AspectCase{"Portrait16By9", {1080, 1920}, {0, 12.67f, -12.91f}},
                                           AspectCase{"ThreeByFour", {1440, 1920}, {0, 9.76f, -7.37f}},
                                           // A window that reports no size is taken as the reference.
                                           AspectCase{"NoSizeYet", {0, 0}, {0, 12.67f, -12.91f}}),
                         [](const ::testing::TestParamInfo<AspectCase>& info) {
                             return std::string(info.param.name);
                         });

struct StateView {
    CameraStates state;
    const char* camera;  // the rig's child that shows it
};

TEST_F(CameraControlTest, EveryStateShowsTheViewNamedAfterIt) {
    CameraControl& control = Rig();
    const vt::CameraSwitcher& switcher = *control.GetComponent<vt::CameraSwitcher>();
    // Out of order, so that a state left unplayed would keep the previous view.
    for (const StateView& c : {StateView{CameraStates::GameOver, "DeathCamera"},
                               {CameraStates::BaseHub, "BaseHubCamera"},
                               {CameraStates::WeaponStand, "WeaponStandCamera"},
                               {CameraStates::ModifyWeapon, "ModifyWeaponCamera"},
                               {CameraStates::Character, "CharacterCamera"},
                               {CameraStates::CharacterSkin, "CharacterSkinCamera"},
                               {CameraStates::BossCamera, "BossCamera"},
                               {CameraStates::InGame, "PlayCamera"}}) {
        control.SetCameraState(c.state);
        EXPECT_EQ(control.CameraState(), c.state);
        ASSERT_NE(switcher.Live(), nullptr);
        EXPECT_EQ(switcher.Live()->GetGameObject().name, c.camera);
    }
    ASSERT_NE(control.GetBossCamera(), nullptr);
    EXPECT_EQ(control.GetBossCamera()->GetGameObject().name, "BossCamera");
}

TEST_F(CameraControlTest, ANewShakeRestartsAtTheNewAmplitude) {
    CameraControl& control = Rig();
    vt::CameraNoise& noise = *control._playCamera->Noise();
    control.CameraShake(1, 2);
    w.Advance(0.5);
    EXPECT_GT(noise.amplitudeGain, 0.3f);

    control.CameraShake(3, 0.4f);
    w.Advance(0.2);
    EXPECT_NEAR(noise.amplitudeGain, 3, 0.2f);
    // The new shake ends at 0 and the first one, which had 1.3 s to go, never comes back.
    float peakAfterEnd = 0;
    w.Advance(0.25);
    for (int i = 0; i < 90; ++i) {
        peakAfterEnd = std::max(peakAfterEnd, noise.amplitudeGain);
        w.Frames(1);
    }
    EXPECT_EQ(peakAfterEnd, 0);
}

float AngleOff(float from, float to) {
    return std::fabs(vt::DeltaAngle(from, to));
}

TEST_F(CameraControlTest, ARotationKickStaysInRangeAndReturnsToRest) {
    CameraControl& control = Rig();
    const vt::Vec3 rest = PlayView(control).EulerAngles();
    control.CameraRotateShake(5, 10, 0.3f);
    const vt::Vec3 kicked = PlayView(control).EulerAngles();
    EXPECT_LE(AngleOff(rest.x, kicked.x), 5.001f);
    EXPECT_LE(AngleOff(rest.y, kicked.y), 10.001f);
    EXPECT_GT(AngleOff(rest.x, kicked.x) + AngleOff(rest.y, kicked.y), 0.01f);
    EXPECT_LT(AngleOff(rest.z, kicked.z), 0.01f);
    w.Advance(0.35);
    for (float a : {AngleOff(rest.x, PlayView(control).EulerAngles().x),
                    AngleOff(rest.y, PlayView(control).EulerAngles().y)})
        EXPECT_LT(a, 0.01f);

    // A new kick replaces a long one still running: back at rest when the short one ends.
    control.CameraRotateShake(20, 20, 3);
    w.Advance(0.1);
    control.CameraRotateShake(1, 1, 0.2f);
    w.Advance(0.3);
    for (float a : {AngleOff(rest.x, PlayView(control).EulerAngles().x),
                    AngleOff(rest.y, PlayView(control).EulerAngles().y)})
        EXPECT_LT(a, 0.01f);
}

}  // namespace
}  // namespace game
