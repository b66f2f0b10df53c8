/*
 * Finds buttons by the method bound to them and works them with one simulated finger, pushing
 * pointer events into the world's input. A press sets the pressed flag, which refuses every
 * further tap or swipe until BeforeFrame has pushed the release. BeforeFrame therefore has to run
 * each frame, and ahead of that frame's new taps, or a press and its release would land in the
 * same frame.
 */
#include "app/screen_taps.h"

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

// A button may carry several bindings; one match is enough.
bool BoundTo(const vt::Button& button, std::string_view method) {
    for (const vt::MethodBinding& binding : button.onClick)
        if (binding.method == method) return true;
    return false;
}

// Whether `hit` is the button's object or one of its children (a label, an icon).
bool Within(const vt::GameObject* hit, const vt::GameObject& button) {
    // The walk goes from the hit object up through its parents, so a hit on a label inside the
    // button counts, while a hit on a panel that contains the button does not. A null hit gives
    // false.
    for (const vt::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->GetGameObject() == &button) return true;
    return false;
}

// A panel parked off screen still answers a hit test at its centre; a finger cannot reach it there.
bool OnScreen(vt::Vec2 point, vt::Vec2 screen) {
    return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

}  // namespace

vt::Button* ScreenTaps::Reachable(std::string_view method) const {
    const std::vector<vt::Button*> all = AllReachable(method);
    return all.empty() ? nullptr : all.front();
}

std::vector<vt::Button*> ScreenTaps::AllReachable(std::string_view method) const {
    std::vector<vt::Button*> reachable;
    const vt::UiSystem* ui = world_.FindSystem<vt::UiSystem>();
    if (!ui) return reachable;
    for (vt::Component* component : world_.LiveComponents()) {
        // The type is compared exactly, so a class derived from Button is not picked up.
        if (&component->GetType() != &vt::Button::StaticType()) continue;
        auto* button = static_cast<vt::Button*>(component);
        const vt::GameObject& object = button->GetGameObject();
        if (!button->interactable || !object.ActiveInHierarchy() || !BoundTo(*button, method)) continue;
        const auto* rect = object.GetComponent<vt::RectTransform>();
        if (!rect) continue;
        const vt::Vec2 screenPoint = ui->CanvasToScreen(rect->CanvasRect().center);
        // Only the centre is tested: a button covered just at an edge still counts, one covered at
        // its centre does not.
        if (OnScreen(screenPoint, world_.GetInput().ScreenSize()) && Within(ui->Raycast(screenPoint), object))
            reachable.push_back(button);
    }
    return reachable;
}

bool ScreenTaps::Tap(std::string_view method, size_t nth) {
    if (pressed_) return false;
    const std::vector<vt::Button*> all = AllReachable(method);
    if (nth >= all.size()) return false;
    // A button in the list proves that the UI system and its RectTransform exist, so neither is
    // checked again below.
    const vt::Button* button = all[nth];
    at_ = world_.FindSystem<vt::UiSystem>()->CanvasToScreen(
        button->GetGameObject().GetComponent<vt::RectTransform>()->CanvasRect().center);
    world_.GetInput().PushPointer({vt::PointerEvent::Kind::Down, at_, kPointerId});
    pressed_ = true;
    return true;
}

bool ScreenTaps::TapScene(vt::Vec3 point) {
    const vt::Camera* camera = vt::Camera::Main(world_);
    if (pressed_ || !camera) return false;
    const vt::Vec3 screen = camera->WorldToScreenPoint(point);
    // A point at or behind the camera has no true place on screen, though its projected x and y
    // could still fall inside it.
    if (screen.z <= 0) return false;
    return TapAt({screen.x, screen.y});
}

bool ScreenTaps::TapAt(vt::Vec2 screenPoint) {
    if (pressed_ || !OnScreen(screenPoint, world_.GetInput().ScreenSize())) return false;
    at_ = screenPoint;
    world_.GetInput().PushPointer({vt::PointerEvent::Kind::Down, at_, kPointerId});
    pressed_ = true;
    return true;
}

bool ScreenTaps::Swipe(vt::Vec2 from, vt::Vec2 to) {
    if (!TapAt(from)) return false;
    // The target is stored only once the press is accepted; otherwise a refused swipe would turn
    // the tap under way into a slide.
    slideTo_ = to;
    return true;
}

// A tap is released on the first call after its press. A swipe takes two: the first moves the
// finger and clears the target, the second releases it at the end point.
void ScreenTaps::BeforeFrame() {
    if (!pressed_) return;
    if (slideTo_) {
        at_ = *slideTo_;
        slideTo_.reset();
        world_.GetInput().PushPointer({vt::PointerEvent::Kind::Move, at_, kPointerId});
        return;
    }
    world_.GetInput().PushPointer({vt::PointerEvent::Kind::Up, at_, kPointerId});
    pressed_ = false;
}

}  // namespace app
