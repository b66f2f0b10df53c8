/*
 * Leads the player through two hub tours, one step at a time. Start picks the first step from the
 * saved records, and ShowTutorialStage places the circle, text and finger for it. The handlers at
 * the end report what the player did, and each moves the tour on only from its own step.
 * GoToNextTutorialStage then sends the event, changes the step, hides the old display and shows
 * the new one after a delay. CurrentTutorialState is shared by all of this, and the hub controller
 * reads it to decide which stand may open.
 */
#include "game/hub/hub_tutorial.h"

#include <array>
#include <string>

#include "game/hub/hub_controller.h"
#include "game/hub/hub_ui.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// ShowTutorialStage has to stay registered under this exact name, because GoToNextTutorialStage
// hands it to Invoke as a string.
VT_REFLECT(HubTutorial) {
    type.Field("_tutorialCircleTransform", &HubTutorial::_tutorialCircleTransform)
        .Field("_tutorialCircleImage", &HubTutorial::_tutorialCircleImage)
        .Field("_tutorialBackgrounds", &HubTutorial::_tutorialBackgrounds)
        .Field("_tutorialFinger", &HubTutorial::_tutorialFinger)
        .Field("_tutorialTopBottomFinger", &HubTutorial::_tutorialTopBottomFinger)
        .Field("_tutorialText", &HubTutorial::_tutorialText)
        .Field("_tutorialStagesText", &HubTutorial::_tutorialStagesText)
        .Field("_tutorialPoints", &HubTutorial::_tutorialPoints)
        .Field("_tutorialTextPoints", &HubTutorial::_tutorialTextPoints)
        .Method("ShowTutorialStage", &HubTutorial::ShowTutorialStage)
        .Method("HideTutorialStage", &HubTutorial::HideTutorialStage)
        .Method("GoToNextTutorialStage", &HubTutorial::GoToNextTutorialStage);
}

namespace {

using Step = HubTutorialStates;

constexpr size_t PISTOL = static_cast<size_t>(WeaponType::Pistol);
constexpr int32_t TOUR_PISTOL = 1;  // the pistol model the first tour buys
constexpr const char* SWIPE_ACROSS_STATE = "FingerMoveTopDown";

// Indexed by the step's value. The empty entries hold the places of steps that send no event, so a
// step added to the enum needs an entry at the same position.
constexpr std::array<std::string_view, 15> EVENT_NAMES{
    "tutorial_hub_1_weaponstand",
    "tutorial_hub_2_swipetopistol",
    "tutorial_hub_3_buypistol",
    "tutorial_hub_4_upgradepistol",
    "tutorial_hub_5_favouritepistol",
    "",
    "",
    "tutorial_hub2_7_GoToWeaponToBuyShotgun",
    "tutorial_hub2_8_SwipeToShotguns",
    "tutorial_hub2_9_UpgradeShotgun",
    "tutorial_hub2_10_BackButtonFromShotguns",
    "tutorial_hub2_11_GoToCharacter",
    "tutorial_hub2_12_UpgradeArmor",
    "tutorial_hub2_13_BackButtonFromCharacter",
    "",
};

}  // namespace

// TutorialOff is read on every call, so a tour switched off midway stops counting as running
// although its object is still there. A missing hub controller does not stop a tour.
HubTutorial* HubTutorial::Running(const vt::World& world) {
    HubTutorial* tour = Instance(world);
    if (!tour || !tour->Active()) return nullptr;
    const HubController* hub = HubController::Instance(world);
    return hub && hub->TutorialOff ? nullptr : tour;
}

std::string_view HubTutorial::StepEventName(HubTutorialStates step) {
    const auto i = static_cast<size_t>(step);
    return i < EVENT_NAMES.size() ? EVENT_NAMES[i] : std::string_view();
}

// Empty for a value the enum has no name for.
std::string_view HubTutorial::StepName(HubTutorialStates step) {
    const vt::EnumNames::Value* name = VtEnumNames(step).Find(static_cast<int64_t>(step));
    return name ? std::string_view(name->name) : std::string_view();
}

void HubTutorial::Awake() {
    GetWorld().RegisterInstance(*this);
}

// Works out the step from what the player owns, as no step is read from the save. With the tour's
// pistol owned, at level 2 and favourite, the first tour begins at PlayButton. Owned but only at
// level 1, it begins at GoToWeapon, and SwipeWeaponModel later skips the purchase.
HubTutorialStates HubTutorial::StartStep(const GlobalGameManager& ggm) {
    const WeaponDataClass& weapons = ggm.weaponData;
    if (!ggm.playerData.TutorialHubPassed1) {
        const bool pistolDone = weapons.havingPistols[TOUR_PISTOL] &&
                                weapons.pistolLevels[TOUR_PISTOL] >= 2 &&
                                weapons.favouriteWeapons[PISTOL] == TOUR_PISTOL;
        return pistolDone ? Step::PlayButton : Step::GoToWeapon;
    }
    // The second tour waits for the first regular level to be finished.
    if (ggm.Level == 1) return Step::PlayButton;
    if (ggm.armorData.havingArmor[0])
        return Step::PlayButton2;  // the first armour upgrade puts on the head part
    return weapons.shotgunLevels[0] == 2 ? Step::GoToCharacter : Step::GoToWeaponToBuyShotgun;
}

void HubTutorial::Start() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    const HubController* hub = HubController::Instance(GetWorld());
    // No tour with both passed or the tours switched off, nor without the saved flags to read.
    const bool bothPassed = ggm && ggm->playerData.TutorialHubPassed1 && ggm->playerData.TutorialHubPassed2;
    if (!ggm || bothPassed || (hub && hub->TutorialOff)) {
        GetGameObject().SetActive(false);
        return;
    }
    _isTutorialActive = true;
    // Saved before any step is shown, since HideTutorialStage puts the swipe finger back here
    // after its animation.
    if (_tutorialTopBottomFinger)
        _fingerDefaultPos = _tutorialTopBottomFinger->GetTransform().LocalPosition();
    CurrentTutorialState = StartStep(*ggm);
    if (CurrentTutorialState == Step::PlayButton || CurrentTutorialState == Step::PlayButton2)
        if (HubUI* menus = HubUI::Instance(GetWorld())) menus->ShowPlayButton();
    ShowTutorialStage();
}

// --- showing a step ---

void HubTutorial::ShowTutorialStage() {
    // One index serves the circle points, the texts and the text points, so the three lists must
    // keep the same order. A missing point leaves its element where it was, and a missing text
    // shows as empty.
    const auto step = static_cast<size_t>(CurrentTutorialState);
    if (vt::Transform* circle = _tutorialCircleTransform.Get()) {
        circle->GetGameObject().SetActive(true);
        if (step < _tutorialPoints.size() && _tutorialPoints[step])
            circle->SetLocalPosition(_tutorialPoints[step]->LocalPosition());
    }
    if (_tutorialFinger) _tutorialFinger->GetGameObject().SetActive(true);
    if (vt::Text* text = _tutorialText.Get()) {
        text->text = step < _tutorialStagesText.size() ? _tutorialStagesText[step] : std::string();
        if (step < _tutorialTextPoints.size() && _tutorialTextPoints[step])
            text->GetTransform().SetLocalPosition(_tutorialTextPoints[step]->LocalPosition());
    }
    // Starts from fully transparent, so the fade-in looks the same even if the last fade-out was
    // cut short.
    if (_tutorialCircleImage) _tutorialCircleImage->color = vt::Color{0, 0, 0, 0};
    for (const vt::Ref<vt::Image>& background : _tutorialBackgrounds)
        if (background) background->color = vt::Color{0, 0, 0, 0};
    FadeTo(DIM_ALPHA);
    // Both swipe steps need the moving finger, but only this one asks for a particular animator
    // state; SwipePistol leaves the animator to its own.
    if (CurrentTutorialState == Step::SwipeToShotguns) {
        SetSwipeFinger(true);
        if (_tutorialTopBottomFinger) _tutorialTopBottomFinger->Play(SWIPE_ACROSS_STATE);
    } else if (CurrentTutorialState == Step::SwipePistol) {
        SetSwipeFinger(true);
    }
}

// The circle's object stays active and is only faded out, while both fingers are switched off at
// once.
void HubTutorial::HideTutorialStage() {
    SetSwipeFinger(false);
    if (_tutorialTopBottomFinger)
        _tutorialTopBottomFinger->GetTransform().SetLocalPosition(_fingerDefaultPos);
    if (_tutorialFinger) _tutorialFinger->GetGameObject().SetActive(false);
    if (_tutorialText) _tutorialText->text.clear();
    FadeTo(0);
}

void HubTutorial::FadeTo(float alpha) {
    // Slot 0 belongs to the circle and slot k to background k - 1, so four backgrounds need five
    // slots.
    _fades.resize(1 + _tutorialBackgrounds.size());
    for (size_t k = 0; k < _fades.size(); ++k) {
        vt::Image* image = k == 0 ? _tutorialCircleImage.Get() : _tutorialBackgrounds[k - 1].Get();
        // The earlier fade on this image is stopped first; otherwise a fade-out still running
        // would pull the alpha against the new fade-in.
        StopRoutine(_fades[k]);
        if (image) _fades[k] = StartRoutine(QuarnLibrary::ImageAlpha(*image, alpha, FADE_TIME));
    }
}

void HubTutorial::SetSwipeFinger(bool enabled) {
    if (_tutorialTopBottomFinger) _tutorialTopBottomFinger->GetGameObject().SetActive(enabled);
}

// --- moving on ---

void HubTutorial::GoToNextTutorialStage() {
    const HubTutorialStates from = CurrentTutorialState;
    // The last step leads nowhere: a stray call there changes nothing.
    if (static_cast<int32_t>(from) >= static_cast<int32_t>(Step::PlayButton2)) return;
    // Steps with an empty event name send none.
    const std::string event(StepEventName(from));
    if (SDK* sdk = SDK::Instance(GetWorld()); sdk && !event.empty()) sdk->TutorialStepEvent(event);
    // The step changes now but its display comes only after NEXT_STAGE_DELAY. In between, the gate
    // and the handlers already go by the new step.
    CurrentTutorialState = static_cast<HubTutorialStates>(static_cast<int32_t>(from) + 1);
    vt::Log::Debug("GoToNextTutorialStage from " + std::string(StepName(from)) + " to " +
                   std::string(StepName(CurrentTutorialState)));
    // A step beyond the list of points is neither hidden nor shown, so the previous display stays
    // up.
    if (static_cast<size_t>(CurrentTutorialState) < _tutorialPoints.size()) {
        HideTutorialStage();
        Invoke("ShowTutorialStage", NEXT_STAGE_DELAY);
    }
}

// Lets the shops and views report freely: a call that does not fit the present step is ignored,
// such as BuyPistol while the tour is at UpgradeShotgun.
void HubTutorial::AdvanceFrom(HubTutorialStates step) {
    if (CurrentTutorialState == step) GoToNextTutorialStage();
}

// Two steps wait for this tap, one in each tour, and they are the same two for which the
// controller's gate opens the weapon list.
void HubTutorial::TapOnWeaponStand() {
    if (CurrentTutorialState == Step::GoToWeapon || CurrentTutorialState == Step::GoToWeaponToBuyShotgun)
        GoToNextTutorialStage();
}

void HubTutorial::SwipeWeaponModel() {
    if (CurrentTutorialState != Step::SwipePistol) return;
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // Without the records nothing can be skipped, so the step stays and a later swipe tries again.
    if (!ggm) return;
    const WeaponDataClass& weapons = ggm->weaponData;
    const bool owned = weapons.havingPistols[TOUR_PISTOL];
    const int32_t level = weapons.pistolLevels[TOUR_PISTOL];
    const bool favourite = weapons.favouriteWeapons[PISTOL] == TOUR_PISTOL;
    vt::Log::Debug("Check tutorial: " + std::string(owned ? "True" : "False") + " " + std::to_string(level) +
                   " " + std::to_string(weapons.favouriteWeapons[PISTOL]));
    // Skips what the player has done already: the step set here is the one before where the tour lands.
    if (owned) {
        if (level >= 2 && favourite)
            CurrentTutorialState = Step::Favourite;
        else if (level > 1 && !favourite)
            CurrentTutorialState = Step::UpgradePistol;
        else if (level == 1 && !favourite)
            CurrentTutorialState = Step::BuyPistol;
    }
    GoToNextTutorialStage();
}

// Unlike SwipeWeaponModel, this moves on even without a manager. If the first shotgun is above
// level 1 the upgrade step is passed over, and the event sent is that step's.
void HubTutorial::SwipeWeaponCategory() {
    if (CurrentTutorialState != Step::SwipeToShotguns) return;
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (ggm && ggm->weaponData.shotgunLevels[0] > 1) CurrentTutorialState = Step::UpgradeShotgun;
    GoToNextTutorialStage();
}

void HubTutorial::BuyPistol() {
    AdvanceFrom(Step::BuyPistol);
}
void HubTutorial::UpgradePistol() {
    AdvanceFrom(Step::UpgradePistol);
}
void HubTutorial::FavouritePistol() {
    AdvanceFrom(Step::Favourite);
}
void HubTutorial::UpgradeShotgun() {
    AdvanceFrom(Step::UpgradeShotgun);
}
void HubTutorial::BackToHubFromPistol() {
    AdvanceFrom(Step::BackButtonFromPistol);
}
// Each way back has its own handler, so returning from one view cannot complete the step that
// waits for a return from another.
void HubTutorial::BackToHubFromShotgun() {
    AdvanceFrom(Step::BackButtonFromShotguns);
}
void HubTutorial::BackToHubFromCharacter() {
    AdvanceFrom(Step::BackButtonFromCharacter);
}

}  // namespace game
