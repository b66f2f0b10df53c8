#pragma once
// Delivers the frame's pointer events to the screen layouts and answers what the pointer is over.
//
// Hit-testing goes front to back: canvases by higher sortOrder first (equal orders: the later enabled
// in front), and within a canvas later in the hierarchy's drawing order (depth first, children after
// their parent, later siblings after earlier ones) in front. Targets are active, enabled graphics with
// raycastTarget, and enabled pointer areas on objects without graphics; their canvas rectangle (turns
// included) must hold the point.
// Only the front-most target receives a press; it goes to the first object from the target upwards
// (up to its canvas) with a Button or a PointerArea. A button clicks when the same press is released
// over it while it is interactable; a pointer area gets its up wherever the press is released.

#include <cstdint>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace vt {

class Button;
class Canvas;
class GameObject;
class Graphic;
class PointerArea;

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    void ProcessInput() override;

    // This frame: the pointer's position is over a raycast target.
    bool PointerOverUi() const { return pointerOverUi_; }
    // This frame: a press landed on the screen UI, so it is no tap on the scene.
    bool ConsumedPress() const { return consumedPress_; }
    // This frame: the device's back key.
    bool BackPressed() const { return backPressed_; }

    // Screen pixels (origin bottom-left) to canvas units (origin at the screen centre) and back, for the
    // current screen size.
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    float ScaleFactor() const;
    // Size of the screen in canvas units (at least the reference resolution on each axis).
    Vec2 CanvasSize() const;

    // The object of the front-most target under a screen point, or null.
    GameObject* Raycast(Vec2 screenPoint) const;
    // Active, enabled graphics on RectTransforms, back to front; each draws at Rect()->CanvasRect().
    void CollectDrawList(std::vector<const Graphic*>& out) const;

    // Kept by the canvases themselves while they are active and enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct CanvasEntry {
        Ref<Canvas> canvas;
        uint64_t sequence = 0;
    };
    struct Press {
        int pointerId = 0;
        Ref<Button> button;
        Ref<PointerArea> area;
    };

    // Drops destroyed canvases and orders the rest back to front.
    void SortCanvases() const;
    void PointerDown(const PointerEvent& e);
    void PointerUp(const PointerEvent& e);

    World& world_;
    // Ordering is refreshed on every query, since sort orders may change at any time.
    mutable std::vector<CanvasEntry> canvases_;
    uint64_t nextSequence_ = 0;
    std::vector<Press> presses_;
    bool pointerOverUi_ = false;
    bool consumedPress_ = false;
    bool backPressed_ = false;
};

}  // namespace vt
