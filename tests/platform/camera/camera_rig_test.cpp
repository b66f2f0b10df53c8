/*
 * Checks how the main camera is driven by virtual cameras: which one is live, how it follows and
 * aims, and how blending, damping and noise change the result. A CameraSwitcher picks the live
 * camera by state name; without one, priority decides. The tests change the switcher, the target
 * or a virtual camera, then run frames, since the main camera is moved during a frame, and compare
 * its transform with target plus offset. The last test builds the same kind of rig from scene
 * JSON.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_switcher.h"
#include "platform/camera/virtual_camera.h"
#include "support/test_world.h"

namespace {

using vt::Vec3;
using vt::VirtualCamera;

// Compares axis by axis, so a failure shows which one is off. An eps of 0 asks for exact equality.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A main camera, a target that walks along +z and two virtual cameras following it.
class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        main.tag = "MainCamera";
        camera = &main.AddComponent<vt::Camera>();
        target.GetTransform().SetPosition({1, 0, 5});
        play = &Virtual("Play", {0, 10, -10});
        boss = &Virtual("Boss", {4, 2, 0});
    }
    VirtualCamera& Virtual(const std::string& name, Vec3 offset) {
        auto& v = w.Create(name).AddComponent<VirtualCamera>();
        v.follow = &target.GetTransform();
        v.followOffset = offset;
        return v;
    }
    // Call this before the first frame if the test needs a switcher. A blend time of 0 makes each
    // switch a cut that is complete after one frame.
    vt::CameraSwitcher& Switcher(float blendTime) {
        auto& s = w.Create("Switcher").AddComponent<vt::CameraSwitcher>();
        // The order matters: the first entry is live until Play names another.
        s.states = {{"InGame", play}, {"BossCamera", boss}};
        s.blendTime = blendTime;
        return s;
    }
    Vec3 MainPosition() const { return main.GetTransform().Position(); }
    Vec3 Target() const { return target.GetTransform().Position(); }

    // The world comes first because the objects below are created in it while the members are
    // initialised.
    test::TestWorld w;
    vt::GameObject& main = w.Create("Main Camera");
    vt::GameObject& target = w.Create("Target");
    vt::Camera* camera = nullptr;
    VirtualCamera* play = nullptr;
    VirtualCamera* boss = nullptr;
};

TEST_F(CameraRigTest, SwitcherMakesThePlayedCameraLiveAndTheMainCameraFollowsIt) {
    auto& switcher = Switcher(0);
    // Only this camera aims at the target; the other keeps its own rotation.
    boss->lookAt = &target.GetTransform();
    w.Frames(1);
    EXPECT_EQ(switcher.CurrentState(), "InGame");  // the first state is live from the start
    ExpectNear(MainPosition(), Target() + play->followOffset);

    switcher.Play("BossCamera");
    // Moved in the same step as the switch, to show that the new camera uses the target's position
    // of this frame. It ends at {6, 2, 8}, the target {2, 0, 8} plus {4, 2, 0}.
    target.GetTransform().SetPosition({2, 0, 8});
    w.Frames(1);
    EXPECT_EQ(w->System<vt::CameraRig>().Live(), boss);
    ExpectNear(MainPosition(), Target() + boss->followOffset);
    ExpectNear(main.GetTransform().Forward(),
               (Target() - MainPosition()).Normalized());  // looks at the target
}

TEST_F(CameraRigTest, WithoutLookAtTheVirtualCamerasOwnRotationIsUsed) {
    Switcher(0);
    play->GetTransform().SetEulerAngles({35, 0, 0});
    w.Frames(1);
    ExpectNear(main.GetTransform().EulerAngles(), {35, 0, 0}, 1e-3f);
}

TEST_F(CameraRigTest, UnknownStateIsLoggedOnceAndKeepsTheLiveCamera) {
    auto& switcher = Switcher(0);
    test::LogCapture log;
    // Called twice to show that a repeated wrong name is not logged again.
    switcher.Play("Nowhere");
    switcher.Play("Nowhere");
    w.Frames(1);
    EXPECT_EQ(log.Count("unknown state \"Nowhere\""), 1u);
    EXPECT_EQ(switcher.Live(), play);
    ExpectNear(MainPosition(), Target() + play->followOffset);
}

TEST_F(CameraRigTest, SwitchBlendsOverTheBlendTime) {
    auto& switcher = Switcher(0.5f);
    // A frame must run before the switch, so that there is a live camera to blend from.
    w.Frames(1);
    const Vec3 from = MainPosition();  // the first live camera is a cut, not a blend
    ExpectNear(from, Target() + play->followOffset);

    switcher.Play("BossCamera");
    const Vec3 to = Target() + boss->followOffset;
    // Half of the 0.5 s blend. The ends are {1, 10, -5} and {5, 2, 5}, so the main camera should
    // be near {3, 6, 0}, and well away from both.
    w.Advance(0.25);
    const Vec3 middle = MainPosition();
    EXPECT_TRUE(w->System<vt::CameraRig>().IsBlending());
    EXPECT_GT(Distance(middle, from), 1.0f);
    EXPECT_GT(Distance(middle, to), 1.0f);
    ExpectNear(middle, Lerp(from, to, 0.5f), 0.5f);  // eased, so close to half way at half time
    // 0.55 s in total, just past the end of the blend.
    w.Advance(0.3);
    EXPECT_FALSE(w->System<vt::CameraRig>().IsBlending());
    ExpectNear(MainPosition(), to);
}

TEST_F(CameraRigTest, WithoutASwitcherTheHighestPriorityIsLive) {
    // No switcher exists here, so the raised priority alone makes this camera live.
    boss->priority = 20;
    w.Frames(1);
    ExpectNear(MainPosition(), Target() + boss->followOffset);
    // A disabled camera drops out of the choice whatever its priority, and the other one takes
    // over.
    boss->SetEnabled(false);
    w.Frames(1);
    ExpectNear(MainPosition(), Target() + play->followOffset);
}

TEST_F(CameraRigTest, DampingClosesTheGapGradually) {
    Switcher(0);
    play->damping = 0.5f;
    // Lets the camera settle before the target jumps, so that start is a position the rig produced
    // itself.
    w.Frames(1);
    const Vec3 start = MainPosition();
    target.GetTransform().SetPosition(Target() + Vec3{0, 0, 10});
    const Vec3 goal = Target() + play->followOffset;
    // One frame must close part of the gap but not all of it: damping neither blocks the movement
    // nor lets the camera snap to the goal.
    w.Frames(1);
    const float gap1 = Distance(MainPosition(), goal);
    EXPECT_GT(gap1, 0.1f);
    EXPECT_LT(gap1, Distance(start, goal));
    // Ten times the damping value of 0.5, long enough for the rest of the gap to shrink below a
    // millesimal unit.
    w.Advance(5);
    EXPECT_LT(Distance(MainPosition(), goal), 1e-3f);
}

TEST_F(CameraRigTest, ZeroNoiseGainLeavesTheCameraStill) {
    Switcher(0);
    auto& noise = play->GetGameObject().AddComponent<vt::CameraNoise>();
    noise.amplitudeGain = 0;
    const vt::Quat rotation = play->GetTransform().Rotation();
    for (int i = 0; i < 30; ++i) {
        w.Frames(1);
        // With an eps of 0 even the smallest leftover shake fails, and so does the exact rotation
        // check below.
        ExpectNear(MainPosition(), Target() + play->followOffset, 0);
        EXPECT_EQ(main.GetTransform().Rotation(), rotation);
    }
}

// Runs a fresh rig with noise of the given gain and returns the main camera's positions, frame by frame.
std::vector<Vec3> ShakeTrack(float gain, int frames) {
    // A new world for each call starts the noise from the beginning, which makes two tracks
    // comparable frame by frame.
    test::TestWorld w;
    auto& main = w.Create("Main");
    main.AddComponent<vt::Camera>();
    // It follows nothing and stays at the origin, so the main camera's position is the shake
    // itself.
    auto& vcam = w.Create("V").AddComponent<VirtualCamera>();
    auto& noise = vcam.GetGameObject().AddComponent<vt::CameraNoise>();
    noise.amplitudeGain = gain;
    std::vector<Vec3> track;
    for (int i = 0; i < frames; ++i) {
        w.Frames(1);
        track.push_back(main.GetTransform().Position());
    }
    return track;
}

TEST(CameraNoise, GainShakesDeterministicallySmoothlyAndWithinItsAmplitude) {
    const std::vector<Vec3> a = ShakeTrack(2, 120);
    EXPECT_EQ(a, ShakeTrack(2, 120));  // the same every run
    const vt::CameraNoise defaults;
    // The gain scales the amplitude, so with a gain of 2 each axis may reach twice its default
    // amplitude.
    const Vec3 bound = defaults.positionAmplitude * 2;
    float largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_LE(std::fabs(a[i].x), bound.x + 1e-5f);
        EXPECT_LE(std::fabs(a[i].y), bound.y + 1e-5f);
        EXPECT_LE(std::fabs(a[i].z), bound.z + 1e-5f);
        largest = std::max(largest, a[i].Length());
        if (i > 0) {
            EXPECT_LT(Distance(a[i], a[i - 1]), bound.Length() * 0.5f);  // no jumps between frames
        }
    }
    EXPECT_GT(largest, bound.x * 0.5f);  // it does move, and by a fair share of the amplitude
}

TEST(CameraNoise, RotationShakeFollowsTheGain) {
    test::TestWorld w;
    auto& noise = w.Create().AddComponent<vt::CameraNoise>();
    // Advances the noise directly, without a frame. Its clock then stands still, so the readings
    // below differ by the gain alone.
    noise.Advance(0.37f);
    // No gain has been set yet, and the default gives no rotation at all.
    EXPECT_EQ(noise.RotationOffset(), vt::Quat::Identity());
    noise.amplitudeGain = 1;
    const float small = vt::Angle(noise.RotationOffset(), vt::Quat::Identity());
    noise.amplitudeGain = 3;
    const float large = vt::Angle(noise.RotationOffset(), vt::Quat::Identity());
    // Guards the next check, which would also pass if both angles were zero.
    EXPECT_GT(small, 0.05f);
    EXPECT_NEAR(large, 3 * small, 0.05f * large);
}

// Starts with an empty content folder; the test writes its scene before loading it. The folder is
// declared first because w is built from its path.
class CameraContentTest : public ::testing::Test {
protected:
    CameraContentTest() : w(content.Path()) {}
    test::TempDir content;
    test::TestWorld w;
};

TEST_F(CameraContentTest, RigAuthoredInASceneSwitchesByState) {
    content.Write("scenes/S.json", R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera", "fieldOfView": 50,
          "orthographic": false, "orthographicSize": 3, "nearClip": 0.3, "farClip": 200,
          "backgroundColor": [0, 0, 0] } ] },
      { "name": "Player", "position": [0, 0, 4] },
      { "name": "Rig", "components": [ { "type": "CameraSwitcher", "blendTime": 0,
          "states": [ { "state": "InGame", "camera": "Rig/Play#VirtualCamera" },
                      { "state": "GameOver", "camera": "Rig/Death#VirtualCamera" } ] } ],
        "children": [
          { "name": "Play", "components": [ { "type": "VirtualCamera", "follow": "Player",
              "followOffset": [0, 12.67, -12.91], "damping": 0, "priority": 10 },
            { "type": "CameraNoise", "amplitudeGain": 0, "frequencyGain": 1, "positionAmplitude": [0.1, 0.1, 0],
              "rotationAmplitude": [1, 1, 0], "frequency": 3 } ] },
          { "name": "Death", "components": [ { "type": "VirtualCamera", "follow": "Player", "lookAt": "Player",
              "followOffset": [0, 3, -3] } ] } ] }
    ] })");
    w->LoadScene("S");
    // The message is put together only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
    auto* main = w->Find("Main Camera");
    EXPECT_FLOAT_EQ(main->GetComponent<vt::Camera>()->fieldOfView, 50);
    EXPECT_EQ(vt::Camera::Main(*w), main->GetComponent<vt::Camera>());
    // The virtual camera finds the noise component placed next to it on the same object.
    EXPECT_NE(w->Find("Rig/Play")->GetComponent<VirtualCamera>()->Noise(), nullptr);
    w.Frames(1);
    // The player is at z 4 and the offset is -12.91, which gives -8.91.
    ExpectNear(main->GetTransform().Position(), {0, 12.67f, -8.91f});
    w->Find("Rig")->GetComponent<vt::CameraSwitcher>()->Play("GameOver");
    w.Frames(1);
    ExpectNear(main->GetTransform().Position(), {0, 3, 1});
    // The camera is 3 above and 3 behind the player, so it looks down at 45 degrees; a positive x
    // angle points downwards.
    EXPECT_NEAR(main->GetTransform().EulerAngles().x, 45, 1e-3f);  // looking down at the player
}

}  // namespace
