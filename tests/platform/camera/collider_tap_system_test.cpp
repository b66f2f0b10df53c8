/*
 * Sends pointer presses through the input and checks which scene objects hear them. A press is
 * turned into a hit on a collider as seen from the main camera, and components on the object that
 * was hit get OnPointerDownOnCollider. The fixture places two boxes in view with counters on them;
 * the tests then put a trigger volume or a piece of UI in the way and see whether the press still
 * arrives.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/collider_tap_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace {

// Counts the presses its object receives, so a test can tell one press from none or from two.
class TapCounter : public vt::Component {
    VT_TYPE(TapCounter, vt::Component)

public:
    int taps = 0;
    void OnPointerDownOnCollider() override { ++taps; }
};
VT_REFLECT(TapCounter) {}

// A main camera at the origin looking down +z at a box straight ahead and a box off to the right.
class ColliderTapTest : public ::testing::Test {
protected:
    ColliderTapTest() {
        auto& cam = w.Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<vt::Camera>();
        ahead = &Box("Ahead", {0, 0, 10});
        right = &Box("Right", {6, 0, 10});
        w->System<vt::PhysicsWorld>();
        // Run before the first press, so that the tests start with a scene that has already been
        // through some frames.
        w.Frames(2);
    }
    TapCounter& Box(const std::string& name, vt::Vec3 position) {
        auto& box = w.Create(name);
        box.GetTransform().SetPosition(position);
        // A cube of 2 around its position, so the box at z 10 has its front face at z 9.
        box.AddComponent<vt::BoxCollider>().size = {2, 2, 2};
        return box.AddComponent<TapCounter>();
    }
    void Press(vt::Vec2 at) {
        w->GetInput().PushPointer({vt::PointerEvent::Kind::Down, at, 0});
        // Down and up get a frame each, so the press is handled before the release arrives.
        w.Frames(1);
        w->GetInput().PushPointer({vt::PointerEvent::Kind::Up, at, 0});
        w.Frames(1);
    }

    test::TestWorld w;
    TapCounter* ahead = nullptr;
    TapCounter* right = nullptr;
};

TEST_F(ColliderTapTest, PressUnderTheScreenCentreReachesTheBoxAhead) {
    const vt::Vec2 centre{540, 960};
    Press(centre);
    EXPECT_EQ(ahead->taps, 1);
    EXPECT_EQ(right->taps, 0);

    // Every component of the object hears it; the right box is reached where the camera draws it.
    auto& second = ahead->GetGameObject().AddComponent<TapCounter>();
    Press(centre);
    EXPECT_EQ(ahead->taps, 2);
    EXPECT_EQ(second.taps, 1);
    // Asks the camera where the box appears instead of using a fixed pixel, so the test holds if
    // the field of view changes.
    const vt::Vec3 onScreen = vt::Camera::Main(*w)->WorldToScreenPoint(right->GetTransform().Position());
    Press({onScreen.x, onScreen.y});
    EXPECT_EQ(right->taps, 1);
    Press({100, 100});  // empty space
    // Two on the box ahead and one on the right box, so the press on empty space added nothing.
    EXPECT_EQ(ahead->taps + right->taps, 3);
}

TEST_F(ColliderTapTest, PressPassesThroughTriggerVolumes) {
    auto& volume = w.Create("Volume");
    volume.GetTransform().SetPosition({0, 0, 5});
    auto& trigger = volume.AddComponent<vt::BoxCollider>();
    trigger.isTrigger = true;
    // It reaches from z 3 to z 7 in front of the box, so the press goes through it before it gets
    // to the box.
    trigger.size = {8, 8, 4};
    TapCounter& inVolume = volume.AddComponent<TapCounter>();
    w.Frames(1);
    Press({540, 960});
    EXPECT_EQ(inVolume.taps, 0);
    EXPECT_EQ(ahead->taps, 1);
}

// A see-through touch area over the whole screen (the joystick's) hears the press, and so does the scene.
TEST_F(ColliderTapTest, PressOnAPassThroughAreaReachesTheSceneToo) {
    auto& canvas = w.Create("Canvas");
    canvas.AddComponent<vt::Canvas>();
    auto& panel = w.Create("TouchArea", &canvas.GetTransform());
    // As large as the screen, so the press in the middle falls on it.
    panel.AddComponent<vt::RectTransform>().size = {1080, 1920};
    auto& area = panel.AddComponent<vt::PointerArea>();
    area.passThrough = true;
    int downs = 0;
    // Captures a local by reference, so the presses must happen before the test returns.
    area.onDown = [&downs](const vt::PointerEvent&) { ++downs; };
    w.Frames(1);
    Press({540, 960});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ahead->taps, 1);
}

TEST_F(ColliderTapTest, PressTakenByTheUiDoesNotReachTheScene) {
    auto& canvas = w.Create("Canvas");
    canvas.AddComponent<vt::Canvas>();
    auto& button = w.Create("Panel", &canvas.GetTransform());
    button.AddComponent<vt::RectTransform>().size = {400, 400};
    // A plain image is enough to take the press; it needs no PointerArea or handler.
    button.AddComponent<vt::Image>();
    w.Frames(1);
    Press({540, 960});
    EXPECT_EQ(ahead->taps, 0);
}

}  // namespace
