/*
 * Turns pointer events into button clicks and pointer area calls, and lists the graphics to draw.
 * Hit-testing and drawing share one walk over the sorted canvases, so what is drawn in front is
 * also hit first. PointerDown() records a press in presses_ under its pointer id, and PointerUp()
 * takes it out again to decide on a click.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/rect_transform.h"

namespace vt {

namespace {

// Visits a canvas's live, active objects in drawing order. A canvas further down is a layer of its own
// and is visited on its own turn.
template <class Fn>
void Walk(GameObject& object, bool isLayerRoot, Fn&& visit) {
    if (!object.Alive() || !object.ActiveInHierarchy()) return;
    // A nested canvas has its own entry in canvases_ while enabled; entering it here would visit
    // its objects twice.
    if (!isLayerRoot && object.GetComponent<Canvas>()) return;
    visit(object);
    const auto& children = object.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->GetGameObject(), false, visit);
}

bool Usable(const Component& c) {
    return c.Alive() && c.Enabled();
}

// The graphics of an object decide whether it catches the pointer; a pointer area is a target of its
// own only on an object without graphics.
bool CatchesPoint(const GameObject& object, Vec2 canvasPoint) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    bool hasGraphic = false, graphicCatches = false, area = false;
    for (const auto& c : object.Components()) {
        const TypeInfo& type = c->GetType();
        if (type.IsA(Graphic::StaticType())) {
            hasGraphic = true;
            graphicCatches = graphicCatches || (Usable(*c) && static_cast<const Graphic&>(*c).raycastTarget);
        } else if (type.IsA(PointerArea::StaticType())) {
            area = area || Usable(*c);
        }
    }
    // A graphic counts here even when disabled, so an object whose graphics all refuse the pointer
    // is not caught by its area either. The rectangle comes last because it is computed up the
    // parent chain.
    return (hasGraphic ? graphicCatches : area) && rect->ContainsScreenPoint(canvasPoint);
}

template <class T>
T* UsableComponent(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && Usable(*c) ? c : nullptr;
}

// The first object from the target up to its canvas that handles presses.
GameObject* FindHandler(GameObject& target) {
    for (Transform* t = &target.GetTransform(); t; t = t->Parent()) {
        GameObject& object = t->GetGameObject();
        // A button that is not interactable still counts as a handler: it takes the press instead
        // of letting a parent have it.
        if (UsableComponent<Button>(object) || UsableComponent<PointerArea>(object)) return &object;
        // Tested after the handlers, so one on the canvas object itself is still found.
        if (object.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

void UiSystem::ProcessInput() {
    const Input& input = world_.GetInput();
    consumedPress_ = false;
    backPressed_ = input.BackPressed();
    // Events are handled in order, so a down and an up within one frame still make a click.
    for (const PointerEvent& e : input.PointerEvents()) {
        if (e.kind == PointerEvent::Kind::Down)
            PointerDown(e);
        else if (e.kind == PointerEvent::Kind::Up)
            PointerUp(e);
    }
    // Events count as well as a held pointer, so the frame of a release still reports what is
    // under it.
    const bool pointerPresent = input.PointerHeld() || !input.PointerEvents().empty();
    pointerOverUi_ = pointerPresent && Raycast(input.PointerPosition()) != nullptr;
}

void UiSystem::PointerDown(const PointerEvent& e) {
    GameObject* target = Raycast(e.position);
    if (!target) return;
    GameObject* handler = FindHandler(*target);
    Button* button = handler ? UsableComponent<Button>(*handler) : nullptr;
    PointerArea* area = handler ? UsableComponent<PointerArea>(*handler) : nullptr;
    // A target without a handler also consumes the press, since it covers the scene. Only an area
    // with passThrough and no usable button beside it lets the press through.
    if (button || !area || !area->passThrough) consumedPress_ = true;
    // A pointer that went down again without an up in between starts afresh.
    std::erase_if(presses_, [&](const Press& p) { return p.pointerId == e.pointerId; });
    if (!handler) return;
    // A button that is not interactable now is stored as null, so enabling it before the release
    // does not produce a click.
    Press press{e.pointerId, button && button->interactable ? button : nullptr, area};
    presses_.push_back(press);
    if (PointerArea* area = press.area.Get()) area->PointerDown(e);
}

void UiSystem::PointerUp(const PointerEvent& e) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointerId == e.pointerId; });
    if (it == presses_.end()) return;
    // Copied and removed before anything is called, so the callbacks run with this press already
    // off the list.
    const Press press = *it;
    presses_.erase(it);
    if (PointerArea* area = press.area.Get()) area->PointerUp(e);
    // Looked up after the area's call, which may have destroyed or disabled the button.
    Button* button = press.button.Get();
    if (!button || !button->interactable || !button->IsActiveAndEnabled()) return;
    GameObject* target = Raycast(e.position);
    // Handlers are compared, not targets, so a release over a child such as a label still clicks,
    // unless that child has a handler of its own.
    if (target && FindHandler(*target) == &button->GetGameObject()) button->Click();
}

GameObject* UiSystem::Raycast(Vec2 screenPoint) const {
    const Vec2 point = ScreenToCanvas(screenPoint);
    SortCanvases();
    GameObject* front = nullptr;
    for (const CanvasEntry& entry : canvases_) {
        Walk(entry.canvas->GetGameObject(), true, [&](GameObject& object) {
            // The walk runs back to front, so the last match is the front-most.
            if (CatchesPoint(object, point)) front = &object;
        });
    }
    return front;
}

void UiSystem::CollectDrawList(std::vector<const Graphic*>& out) const {
    out.clear();
    SortCanvases();
    for (const CanvasEntry& entry : canvases_) {
        Walk(entry.canvas->GetGameObject(), true, [&](const GameObject& object) {
            // Leaves only this visit: the object's children are still walked.
            if (!object.GetComponent<RectTransform>()) return;
            for (const auto& c : object.Components()) {
                if (Usable(*c) && c->GetType().IsA(Graphic::StaticType()))
                    out.push_back(static_cast<const Graphic*>(c.get()));
            }
        });
    }
}

float UiSystem::ScaleFactor() const {
    return Canvas::ScaleFactor(world_.GetInput().ScreenSize());
}

Vec2 UiSystem::ScreenToCanvas(Vec2 screenPoint) const {
    // On a 540 x 960 screen the scale is 0.5, so the corner (540, 960) becomes (270, 480) / 0.5 =
    // (540, 960).
    return (screenPoint - world_.GetInput().ScreenSize() * 0.5f) / ScaleFactor();
}

Vec2 UiSystem::CanvasToScreen(Vec2 canvasPoint) const {
    return canvasPoint * ScaleFactor() + world_.GetInput().ScreenSize() * 0.5f;
}

Vec2 UiSystem::CanvasSize() const {
    return world_.GetInput().ScreenSize() / ScaleFactor();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const CanvasEntry& entry : canvases_)
        if (entry.canvas == &canvas) return;
    // The sequence only grows, so a canvas removed and added again comes in front of others with
    // the same sortOrder.
    canvases_.push_back({Ref<Canvas>(canvas), nextSequence_++});
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const CanvasEntry& entry) { return entry.canvas.Id() == canvas.Id(); });
}

void UiSystem::SortCanvases() const {
    // Must come before the sort, whose comparison dereferences each canvas.
    std::erase_if(canvases_, [](const CanvasEntry& entry) { return !entry.canvas; });
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        // std::sort is not stable; the sequence gives equal sort orders a fixed order.
        return a.sequence < b.sequence;
    });
}

}  // namespace vt
