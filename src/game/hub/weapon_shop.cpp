/*
 * Turns presses, swipes and drags on the hub's weapon screens into calls on HubController, and
 * moves the panels, labels and bars that show the result. A press on either pointer area passes
 * through AtEvent, which pins the event's position while the handler runs; swipes are then
 * classified and acted on at release, while drags are followed by Update until release. Start
 * records where each sliding panel rests before parking it off screen, and the show and hide
 * methods rely on those positions. A running HubTutorial narrows which swipes get through.
 */
#include "game/hub/weapon_shop.h"

#include <cmath>

#include "game/hub/hub_controller.h"
#include "game/hub/hub_tutorial.h"
#include "game/motion/quarn_library.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(WeaponShop) {
    type.Field("_rightLeftIsModels", &WeaponShop::_rightLeftIsModels)
        .Field("_weaponControlPanel", &WeaponShop::_weaponControlPanel)
        .Field("_weaponRotatePanel", &WeaponShop::_weaponRotatePanel)
        .Field("_diagonalSwipePercent", &WeaponShop::_diagonalSwipePercent)
        .Field("_favouriteButton", &WeaponShop::_favouriteButton)
        .Field("_favouriteButtonIcon", &WeaponShop::_favouriteButtonIcon)
        .Field("_favouriteSprite", &WeaponShop::_favouriteSprite)
        .Field("_unfavouriteSprite", &WeaponShop::_unfavouriteSprite)
        .Field("_weaponParametersPanel", &WeaponShop::_weaponParametersPanel)
        .Field("_categoryName", &WeaponShop::_categoryName)
        .Field("_modelName", &WeaponShop::_modelName)
        .Field("_parametersBacks", &WeaponShop::_parametersBacks)
        .Field("_paremetersFillers", &WeaponShop::_paremetersFillers)
        .Field("_backBaseColor", &WeaponShop::_backBaseColor)
        .Field("_backUpColor", &WeaponShop::_backUpColor)
        .Field("_backDownColor", &WeaponShop::_backDownColor)
        .Field("_buyWeaponButton", &WeaponShop::_buyWeaponButton)
        .Field("_weaponPriceText", &WeaponShop::_weaponPriceText)
        .Field("_upgradeButton", &WeaponShop::_upgradeButton)
        .Field("_upgradeButtonAdsMark", &WeaponShop::_upgradeButtonAdsMark)
        .Field("_upgradeButtonLevelText", &WeaponShop::_upgradeButtonLevelText)
        .Field("_upgradeButtonPriceText", &WeaponShop::_upgradeButtonPriceText)
        .Field("_customizeButton", &WeaponShop::_customizeButton)
        .Method("ShowWeaponParametersPanel", &WeaponShop::ShowWeaponParametersPanel)
        .Method("HideWeaponParametersPanel", &WeaponShop::HideWeaponParametersPanel)
        .Method("EnableControlPanel", &WeaponShop::EnableControlPanel)
        .Method("DisableControlPanel", &WeaponShop::DisableControlPanel)
        .Method("EnableRotatePanel", &WeaponShop::EnableRotatePanel)
        .Method("DisableRotatePanel", &WeaponShop::DisableRotatePanel)
        .Method("BuyWeaponClick", &WeaponShop::BuyWeaponClick)
        .Method("UpgradeWeaponButtonClick", &WeaponShop::UpgradeWeaponButtonClick)
        .Method("FavouriteButtonClick", &WeaponShop::FavouriteButtonClick)
        .Method("TapOnWeaponCategoryControlPanelDown", &WeaponShop::TapOnWeaponCategoryControlPanelDown)
        .Method("TapOnWeaponCategoryControlPanelUp", &WeaponShop::TapOnWeaponCategoryControlPanelUp)
        .Method("TapOnModifyRotationDown", &WeaponShop::TapOnModifyRotationDown)
        .Method("TapOnModifyRotationUp", &WeaponShop::TapOnModifyRotationUp);
}

namespace {

constexpr float FILL_TIME = 0.4f;
constexpr float FLASH_TIME = 0.1f;
// The flash fits inside the bar's fill: the tint comes in from 0 to 0.1 seconds and goes out from
// 0.3 to 0.4, when FILL_TIME ends too.
constexpr float FLASH_BACK_DELAY = 0.3f;

// A missing transform gives the zero vector, which does no harm because Park and the show and hide
// methods skip a missing one as well.
vt::Vec3 Home(const vt::Ref<vt::Transform>& t) {
    return t ? t->LocalPosition() : vt::Vec3{};
}

// The offset is added to the current position, so a second call would push the element twice as
// far out.
void Park(const vt::Ref<vt::Transform>& t, vt::Vec3 offset) {
    if (vt::Transform* transform = t.Get()) transform->SetLocalPosition(transform->LocalPosition() + offset);
}

// An empty reference is ignored, so the four Enable and Disable methods need no check of their
// own.
void SetActive(const vt::Ref<vt::GameObject>& g, bool active) {
    if (vt::GameObject* object = g.Get()) object->SetActive(active);
}

}  // namespace

std::string WeaponShop::CategoryLabel(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            return "Pistol";
        case WeaponType::Shotgun:
            return "Shotgun";
        case WeaponType::Semi:
            return "Sub Machine Gun";
        case WeaponType::Auto:
            return "Assault Rifle";
        case WeaponType::Rifle:
            return "Rifle";
        case WeaponType::Machine:
            return "Machine Gun";
    }
    // Reached only by a value outside the enum's cases. ChangeCategoryName takes the empty result
    // as a sign to leave the old label standing.
    return {};
}

// The distance is compared squared, which saves a root. With a threshold of 20736, a press at
// (500, 500) released at (300, 600) gives d = (-200, 100) and 50000, far enough; 200 is at least
// 100, so it is horizontal, and the smaller end x makes it Left.
WeaponShop::Swipe WeaponShop::ClassifySwipe(vt::Vec2 start, vt::Vec2 end, float minSquaredDistance) {
    const vt::Vec2 d = end - start;
    // Written as a negated "greater than" so that a NaN distance also ends as None.
    if (!(d.x * d.x + d.y * d.y > minSquaredDistance)) return Swipe::None;
    if (std::fabs(d.x) >= std::fabs(d.y)) return end.x <= start.x ? Swipe::Left : Swipe::Right;
    return end.y > start.y ? Swipe::Up : Swipe::Down;
}

void WeaponShop::Awake() {
    GetWorld().RegisterInstance(*this);
    // The areas report each press with its own position: a frame's later events (a finger already
    // moving on) must not move where the press began.
    auto listen = [this](const vt::Ref<vt::GameObject>& object, void (WeaponShop::*down)(),
                         void (WeaponShop::*up)()) {
        // An unset object or one without a PointerArea is passed over, and the other area still
        // gets its handlers.
        vt::PointerArea* area = object ? object->GetComponent<vt::PointerArea>() : nullptr;
        if (!area) return;
        area->onDown = [this, down](const vt::PointerEvent& e) { AtEvent(e, down); };
        area->onUp = [this, up](const vt::PointerEvent& e) { AtEvent(e, up); };
    };
    listen(_weaponControlPanel, &WeaponShop::TapOnWeaponCategoryControlPanelDown,
           &WeaponShop::TapOnWeaponCategoryControlPanelUp);
    listen(_weaponRotatePanel, &WeaponShop::TapOnModifyRotationDown, &WeaponShop::TapOnModifyRotationUp);
}

// The handlers take no arguments because the same functions are registered by name in the table
// above, so the position reaches them through _eventPosition. It is cleared afterwards; otherwise
// Update would go on reading the old press point instead of the live pointer during a drag.
void WeaponShop::AtEvent(const vt::PointerEvent& e, void (WeaponShop::*handler)()) {
    _eventPosition = e.position;
    (this->*handler)();
    _eventPosition.reset();
}

vt::Vec2 WeaponShop::PointerPosition() const {
    return _eventPosition ? *_eventPosition : GetWorld().GetInput().PointerPosition();
}

void WeaponShop::Start() {
    const vt::Vec2 screen = GetWorld().GetInput().ScreenSize();
    _screenHeight = screen.y;
    _screenWidth = screen.x;
    // Screen area times a fraction gives squared pixels, the unit ClassifySwipe expects. On a 1080
    // by 1920 screen with 0.01 that is 20736, so a swipe must be longer than 144 pixels.
    _minSwipeDistance = _screenHeight * _screenWidth * _diagonalSwipePercent;
    // All four resting positions are read before any Park call below; the other way round, the
    // parked places would be taken for home and the panels would never slide into view.
    _weaponParametersPanelPos = Home(_weaponParametersPanel);
    _buyWeaponButtonPos = Home(_buyWeaponButton);
    _upgradeButtonPos = Home(_upgradeButton);
    _customizeButtonPos = Home(_customizeButton);
    Park(_weaponParametersPanel, UP);
    Park(_buyWeaponButton, -1 * UP);
    Park(_upgradeButton, -1 * UP);
    Park(_customizeButton, RIGHT);
}

void WeaponShop::Update() {
    // A press must be held for more than 0.1 seconds before it can turn the weapon, so a quick tap
    // does nothing.
    if (!_isCustomizeRotation || Now() - _modifyRotationStartTime <= DRAG_START_TIME) return;
    const vt::Vec2 p = PointerPosition();
    // Measured from the press point and not from the last frame, so the hub receives the whole
    // drag each time. A move of (6, 8) gives exactly 100 and is still ignored; (8, 8) gives 128
    // and turns the weapon.
    const vt::Vec3 delta = vt::Vec3{p.x, p.y, 0} - _customizeRotationStartMousePos;
    if (delta.x * delta.x + delta.y * delta.y <= DRAG_MIN_SQUARED) return;
    if (HubController* hub = HubController::Instance(GetWorld())) hub->RotateWeaponInModifyMode(delta);
}

// --- swipes and drags ---

void WeaponShop::TapOnWeaponCategoryControlPanelDown() {
    _startSwipeWeaponPanelPos = PointerPosition();
}

void WeaponShop::TapOnWeaponCategoryControlPanelUp() {
    const Swipe swipe = ClassifySwipe(_startSwipeWeaponPanelPos, PointerPosition(), _minSwipeDistance);
    // A swipe within 0.25 seconds of the last one is dropped, which keeps quick flicks from piling
    // up changes. The time is stamped below even when ActOnSwipe refuses the swipe because of a
    // tour.
    if (swipe == Swipe::None || Now() - _lastChangeWeaponTime <= SWIPE_INTERVAL) return;
    ActOnSwipe(swipe);
    _lastChangeWeaponTime = Now();
}

void WeaponShop::ActOnSwipe(Swipe swipe) {
    HubController* hub = HubController::Instance(GetWorld());
    if (!hub) return;
    // While a tour runs only its step's own swipe goes through (left to the next category in
    // SwipeToShotguns, down from model 0 in SwipePistol), and the tour hears of it; every other waits.
    HubTutorial* tour = HubTutorial::Running(GetWorld());
    // Without a tour the value is a mere filler: both tests of `step` below look at `tour` first.
    const HubTutorialStates step = tour ? tour->CurrentTutorialState : HubTutorialStates::GoToWeapon;
    // Normally left and right step through categories, down and up through models. With
    // _rightLeftIsModels set the axes trade places, while left and down still mean "next".
    const bool modelsSideways = _rightLeftIsModels;
    // Left and Down in the normal layout come first because they are the two swipes a tour can let
    // through. With models sideways neither branch is taken, so a running tour blocks every swipe.
    if (swipe == Swipe::Left && !modelsSideways) {
        vt::Log::Debug("Try to change category");
        if (tour && step != HubTutorialStates::SwipeToShotguns) return;
        hub->ChangeCategory(+1);
        if (tour) tour->SwipeWeaponCategory();
        return;
    }
    if (swipe == Swipe::Down && !modelsSideways) {
        vt::Log::Debug("Try to up model");
        // The model is tested before ChangeModel moves it on, so the tour's swipe has to start
        // from model 0.
        if (tour && (step != HubTutorialStates::SwipePistol || hub->CurrentWeaponModel() != 0)) return;
        hub->ChangeModel(+1);
        if (tour) tour->SwipeWeaponModel();
        return;
    }
    if (tour) return;
    // No tour is running from here on. Left and Down arrive only with models sideways, since the
    // branches above returned for the normal layout.
    switch (swipe) {
        case Swipe::Left:  // models sideways
            return hub->ChangeModel(+1);
        case Swipe::Right:
            return modelsSideways ? hub->ChangeModel(-1) : hub->ChangeCategory(-1);
        case Swipe::Up:
            if (modelsSideways) return hub->ChangeCategory(-1);
            vt::Log::Debug("Try to down model");
            return hub->ChangeModel(-1);
        case Swipe::Down:  // models sideways
            return hub->ChangeCategory(+1);
        case Swipe::None:
            return;
    }
}

void WeaponShop::TapOnModifyRotationDown() {
    const vt::Vec2 p = PointerPosition();
    _customizeRotationStartMousePos = {p.x, p.y, 0};
    _modifyRotationStartTime = Now();
    _isCustomizeRotation = true;
}

void WeaponShop::TapOnModifyRotationUp() {
    _isCustomizeRotation = false;
    // Called on every release, even after a tap too short or too small for Update to have turned
    // anything.
    if (HubController* hub = HubController::Instance(GetWorld())) hub->StopRotateWeapon();
}

// --- bars ---

void WeaponShop::UpdateWeaponParameters(const Values* oldValues, const Values& newValues, bool animation) {
    // Stopping at newValues.size() also keeps `i` inside the three routine arrays, which have four
    // slots each; a longer filler list leaves its extra bars untouched.
    for (size_t i = 0; i < _paremetersFillers.size() && i < newValues.size(); ++i) {
        vt::Image* fill = _paremetersFillers[i].Get();
        if (!animation || !oldValues) {
            if (fill) fill->fillAmount = newValues[i];
            continue;
        }
        // Routines left from the previous weapon are stopped first, or two of them would write the
        // same bar and background in turn.
        StopRoutine(_parameterBackCoroutineStart[i]);
        StopRoutine(_parameterBackCoroutineFinish[i]);
        StopRoutine(_parameterFillerCoroutine[i]);
        const float from = (*oldValues)[i], to = newValues[i];
        _parameterFillerCoroutine[i] =
            StartRoutine(QuarnLibrary::SmoothFillerAmount(fill, from, to, FILL_TIME));
        vt::Image* back = i < _parametersBacks.size() ? _parametersBacks[i].Get() : nullptr;
        // An unchanged value gets no flash, though its fill routine has already been started.
        if (!back || from == to) continue;
        const vt::Color flash = from < to ? _backDownColor : _backUpColor;
        _parameterBackCoroutineStart[i] =
            StartRoutine(QuarnLibrary::ColorToColor(*back, _backBaseColor, flash, FLASH_TIME, 0));
        _parameterBackCoroutineFinish[i] = StartRoutine(
            QuarnLibrary::ColorToColor(*back, flash, _backBaseColor, FLASH_TIME, FLASH_BACK_DELAY));
    }
}

void WeaponShop::ShowWeaponParametersPanel() {
    vt::Transform* panel = _weaponParametersPanel.Get();
    if (!panel) return;
    // Activated before the slide starts, since Hide leaves the object inactive.
    panel->GetGameObject().SetActive(true);
    StartRoutine(QuarnLibrary::LocalSmoothMovement(*panel, _weaponParametersPanelPos, HIDE_UI_TIMER));
}

void WeaponShop::HideWeaponParametersPanel() {
    vt::Transform* panel = _weaponParametersPanel.Get();
    if (!panel) return;
    StartRoutine(QuarnLibrary::LocalSmoothMovement(*panel, _weaponParametersPanelPos + UP, HIDE_UI_TIMER));
    // The switch-off waits 0.05 seconds beyond the slide, so the panel is out of view before it
    // goes inactive.
    StartRoutine(QuarnLibrary::Deactivate(panel->GetGameObject(), HIDE_UI_TIMER + 0.05f));
}

// --- panels and labels ---

void WeaponShop::ChangeToWeaponCaterogy() {
    // The swipe area wakes only after 0.5 seconds, the time the parameters panel takes to slide
    // in, so swipes wait until the view has settled.
    if (vt::GameObject* area = _weaponControlPanel.Get())
        StartRoutine(QuarnLibrary::Activate(*area, HIDE_UI_TIMER));
    DisableRotatePanel();
    ShowWeaponParametersPanel();
    ShowFavouriteButton(true);
    // HubUI::HidePlayButton(), ShowNavigationButtons() (HubUI)
}

void WeaponShop::GoToCustomizeWindow() {
    // The counterpart of ChangeToWeaponCaterogy, which brings back the parameters panel and the
    // favourite button but not the price, upgrade or customise buttons; those return through their
    // own Show methods. Turning the rotate area on and the control area off makes a drag turn the
    // weapon instead of counting as a swipe.
    HideWeaponParametersPanel();
    HideFavouriteButton();
    HideCustomizeButton();
    HideUpgradeButton();
    HideWeaponPricePanel();
    EnableRotatePanel();
    DisableControlPanel();
}

void WeaponShop::ChangeCategoryName(WeaponType type) {
    vt::Text* label = _categoryName.Get();
    if (!label) return;
    StartRoutine(QuarnLibrary::PopScale(label->GetTransform(), POP_TIME, false));
    if (std::string text = CategoryLabel(type); !text.empty()) label->text = std::move(text);
}

void WeaponShop::ChangeModelName(std::string name) {
    vt::Text* label = _modelName.Get();
    if (!label) return;
    StartRoutine(QuarnLibrary::PopScale(label->GetTransform(), POP_TIME, false));
    label->text = std::move(name);
}

// The label itself is the only place the name is kept, so without a label the result is empty.
std::string WeaponShop::GetModelName() const {
    const vt::Text* label = _modelName.Get();
    return label ? label->text : std::string();
}

void WeaponShop::EnableControlPanel() {
    SetActive(_weaponControlPanel, true);
}
void WeaponShop::DisableControlPanel() {
    SetActive(_weaponControlPanel, false);
}
void WeaponShop::EnableRotatePanel() {
    SetActive(_weaponRotatePanel, true);
}
void WeaponShop::DisableRotatePanel() {
    SetActive(_weaponRotatePanel, false);
}

}  // namespace game
