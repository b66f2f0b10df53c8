/*
 * Builds a full-screen overlay out of UI objects and switches its parts by the seconds left.
 * Create makes the root, hangs the elements below it, keeps references to those that change later
 * and ends in ShowRemaining, so the overlay is consistent before the caller sees it. Later
 * ShowRemaining calls refit the backdrop, rewrite the countdown and toggle the end-of-video parts.
 * A button press names a reflected method, Close or LearnMore, which passes it to the matching
 * callback.
 */
#include "platform/services/ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace vt {

// The buttons refer to these methods by string, so a name changed here must also change in
// Create's AddButton calls.
VT_REFLECT(AdOverlay) {
    type.Method("Close", &AdOverlay::Close).Method("LearnMore", &AdOverlay::LearnMore);
}

namespace {

constexpr Color kBackdrop{0.04f, 0.04f, 0.06f, 1};
constexpr Color kVideo{0.18f, 0.24f, 0.36f, 1};
constexpr Color kLearnMore{0.16f, 0.48f, 0.9f, 1};
constexpr Color kClose{0.88f, 0.88f, 0.9f, 1};
constexpr Color kReward{1, 0.82f, 0.2f, 1};

// The position is local to the parent: a label placed at {0, 0} below a button shares the button's
// origin.
GameObject& Element(World& world, const std::string& name, Transform& parent, Vec2 position, Vec2 size) {
    GameObject& object = world.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition({position.x, position.y, 0});
    object.AddComponent<RectTransform>().size = size;
    return object;
}

Image& AddImage(GameObject& object, Color color) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

// Texts never catch the pointer: a press goes to the backdrop or the button behind them.
Text& AddText(World& world, const std::string& name, Transform& parent, Vec2 position, Vec2 size,
              const std::string& text, float fontSize, Color color = Color::White()) {
    Text& label = Element(world, name, parent, position, size).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// The click entry pairs a reference to the overlay with a method name, which has to be one
// registered in the reflection block above.
GameObject& AddButton(World& world, AdOverlay& overlay, const std::string& name, Vec2 position, Vec2 size,
                      Color color, const std::string& method, const std::string& label, Color labelColor) {
    Transform& root = overlay.GetGameObject().GetTransform();
    GameObject& object = Element(world, name, root, position, size);
    AddImage(object, color);
    object.AddComponent<Button>().onClick.push_back({Ref<Component>(overlay), method, {}});
    AddText(world, name + "Label", object.GetTransform(), {0, 0}, size, label, 56, labelColor);
    return object;
}

}  // namespace

// The two callbacks are still empty on return; until the provider sets them, presses on the
// buttons do nothing.
AdOverlay& AdOverlay::Create(World& world, AdUnitKind kind, double seconds) {
    GameObject& root = world.CreateObject("AdOverlay", nullptr, SceneSlot::Persistent);
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    Transform& parent = root.GetTransform();
    const bool rewarded = kind == AdUnitKind::Rewarded;

    // The reference resolution is only a starting size; the ShowRemaining call below replaces it
    // with the real canvas size.
    GameObject& background = Element(world, "AdBackground", parent, {0, 0}, Canvas::kReferenceResolution);
    AddImage(background, kBackdrop);
    overlay.background_ = Ref<GameObject>(background);
    AddText(world, "AdTitle", parent, {0, 720}, {1000, 110}, rewarded ? "Rewarded video" : "Advertisement",
            80);
    AddImage(Element(world, "AdVideo", parent, {0, 180}, {960, 540}), kVideo);
    AddText(world, "AdVideoLabel", parent, {0, 180}, {900, 100}, "Your game could be here", 56,
            {0.75f, 0.8f, 0.9f, 1});
    overlay.countdown_ = Ref<Text>(AddText(world, "AdCountdown", parent, {0, -200}, {1000, 90}, "", 64));
    // The reward text takes the same place as the countdown, which works because ShowRemaining
    // activates only one of them at a time. For other kinds reward_ stays unset and is skipped
    // there.
    if (rewarded) {
        GameObject& reward =
            AddText(world, "AdRewardText", parent, {0, -200}, {1000, 90}, "Reward received", 64, kReward)
                .GetGameObject();
        reward.SetActive(false);
        overlay.reward_ = Ref<GameObject>(reward);
    }
    AddButton(world, overlay, "AdLearnMoreButton", {0, -520}, {620, 150}, kLearnMore, "LearnMore",
              "Learn more", Color::White());
    GameObject& close = AddButton(world, overlay, "AdCloseButton", {380, 840}, {240, 120}, kClose, "Close",
                                  "Close", {0.1f, 0.1f, 0.12f, 1});
    close.SetActive(false);
    overlay.closeButton_ = Ref<GameObject>(close);

    // Has to come after the references are stored, because it reaches the elements through them.
    overlay.ShowRemaining(seconds);
    return overlay;
}

void AdOverlay::ShowRemaining(double seconds) {
    // The backdrop covers the whole screen, whatever its shape.
    if (GameObject* background = background_.Get())
        background->GetComponent<RectTransform>()->size = GetWorld().System<UiSystem>().CanvasSize();
    const bool over = seconds <= 0;
    if (Text* countdown = countdown_.Get()) {
        countdown->GetGameObject().SetActive(!over);
        // Rounding up keeps a visible countdown from reading 0: 4.2 shows 5 and 0.3 shows 1, while
        // at 0 or below the text is already hidden.
        countdown->text = "Video ends in " + std::to_string(static_cast<int>(std::ceil(seconds)));
    }
    if (GameObject* close = closeButton_.Get()) close->SetActive(over);
    if (GameObject* reward = reward_.Get()) reward->SetActive(over);
}

void AdOverlay::Close() {
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (onClose) onClose();
}

void AdOverlay::LearnMore() {
    if (onLearnMore) onLearnMore();
}

}  // namespace vt
