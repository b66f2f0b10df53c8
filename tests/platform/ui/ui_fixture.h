#pragma once
// Screen layouts built in code or read from the test's own content folder, and pointer input given in
// canvas units (the default screen is the 1080 x 1920 reference, one pixel per canvas unit).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace test {

// A component with methods that layouts can bind to.
class UiTestTarget : public vt::Component {
    VT_TYPE(UiTestTarget, vt::Component)

public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Choose(int index) { calls.push_back("Choose " + std::to_string(index)); }
};

class UiFixture : public ::testing::Test {
protected:
    vt::UiSystem& Ui() { return w->System<vt::UiSystem>(); }

    vt::GameObject& MakeCanvas(int sortOrder = 0, const std::string& name = "Canvas") {
        auto& go = w.Create(name);
        go.AddComponent<vt::Canvas>().sortOrder = sortOrder;
        return go;
    }

    vt::GameObject& MakeRect(const std::string& name, vt::GameObject& parent, vt::Vec2 position,
                             vt::Vec2 size) {
        auto& go = w.Create(name, &parent.GetTransform());
        go.GetTransform().SetLocalPosition({position.x, position.y, 0});
        go.AddComponent<vt::RectTransform>().size = size;
        return go;
    }

    vt::Image& MakeImage(const std::string& name, vt::GameObject& parent, vt::Vec2 position, vt::Vec2 size) {
        return MakeRect(name, parent, position, size).AddComponent<vt::Image>();
    }

    void Pointer(vt::PointerEvent::Kind kind, vt::Vec2 canvasPoint, int pointerId = 0) {
        w->GetInput().PushPointer({kind, Ui().CanvasToScreen(canvasPoint), pointerId});
        w.Frames(1);
    }
    void Press(vt::Vec2 canvasPoint) { Pointer(vt::PointerEvent::Kind::Down, canvasPoint); }
    void Release(vt::Vec2 canvasPoint) { Pointer(vt::PointerEvent::Kind::Up, canvasPoint); }

    TempDir content;
    TestWorld w{content.Path()};
};

}  // namespace test
