// The hub controller's views (home, the weapon list, customise, the character) and its sounds.

#include "game/hub/hub_controller.h"

#include "game/hub/character_hub.h"
#include "game/hub/hub_stand.h"
#include "game/hub/hub_tutorial.h"
#include "game/hub/hub_ui.h"
#include "game/hub/skin_shop.h"
#include "game/hub/skins_panel.h"
#include "game/hub/weapon_shop.h"
#include "game/motion/quarn_library.h"
#include "game/player/camera_control.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/weapon.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

// --- views ---

bool HubController::TutorialGateOpen(HubStates view) const {
    // While a tour runs, a view opens only in the step that asks for it; without one every view opens.
    const HubTutorial* tour = HubTutorial::Running(GetWorld());
    // Running also gives null once TutorialOff is set, so switching the tours off lifts this gate
    // at once.
    if (!tour) return true;
    const HubTutorialStates step = tour->CurrentTutorialState;
    switch (view) {
        case HubStates::WeaponList:
            return step == HubTutorialStates::GoToWeapon || step == HubTutorialStates::GoToWeaponToBuyShotgun;
        case HubStates::Character:
            return step == HubTutorialStates::GoToCharacter;
        // Only the two home stands are gated. Any other view passes here even in the middle of a
        // tour.
        default:
            return true;
    }
}

// Without a camera control the call does nothing, and the caller's view change still goes through.
void HubController::SetCamera(CameraStates state) {
    if (CameraControl* camera = CameraControl::Instance(GetWorld())) camera->SetCameraState(state);
}

// Works only from home. State changes straight away, so a second press is turned down by the first
// test. The gate is read before the tour is told of the tap, because that call moves the tour on:
// at GoToWeapon the gate is open, and after the step has advanced it would be shut.
void HubController::TapOnWeaponStand() {
    if (State != HubStates::Home || !TutorialGateOpen(HubStates::WeaponList)) return;
    State = HubStates::WeaponList;
    SetCamera(CameraStates::WeaponStand);
    // The stand takes no presses while another view is open; BackToHub switches its collider on
    // again.
    if (HubStand* stand = _hubStand.Get()) stand->ChangeColliderStatus(false);
    UpdateWeaponOnStand(false, true);
    if (WeaponShop* shop = WeaponShop::Instance(GetWorld())) shop->ChangeToWeaponCaterogy();
    LeaveHomeMenus();
    if (HubTutorial* tour = HubTutorial::Running(GetWorld())) tour->TapOnWeaponStand();
    ClickFeedback();
}

// Mirrors TapOnWeaponStand for the character, whose collider likewise stays off until BackToHub.
void HubController::TapOnCharacterStand() {
    if (State != HubStates::Home || !TutorialGateOpen(HubStates::Character)) return;
    State = HubStates::Character;
    SetCamera(CameraStates::Character);
    SetCharacterTappable(false);
    if (SkinShop* shop = SkinShop::Instance(GetWorld())) shop->OpenSkinShop();
    LeaveHomeMenus();
    // The gate has already held a running tour to GoToCharacter. The step is tested again after
    // the shop has opened, so the tour moves on from that step and no other.
    if (HubTutorial* tour = HubTutorial::Running(GetWorld());
        tour && tour->CurrentTutorialState == HubTutorialStates::GoToCharacter)
        tour->GoToNextTutorialStage();
    ClickFeedback();
}

// Opens from the weapon list only. State, camera and shop window switch before the weapon is
// looked up, so with no current weapon the customise view still opens, just without a model or a
// skin panel.
void HubController::CustomizeButtonClick() {
    if (State != HubStates::WeaponList) return;
    State = HubStates::Customize;
    SetCamera(CameraStates::ModifyWeapon);
    if (WeaponShop* shop = WeaponShop::Instance(GetWorld())) shop->GoToCustomizeWindow();
    vt::GameObject* current = CurrentWeapon.Get();
    if (!current) return;
    vt::Transform& model = current->GetTransform();
    // Without a stand, or with no modify point for this model, the weapon keeps its present parent
    // and is still moved and turned below.
    if (const HubStand* stand = _hubStand.Get())
        if (vt::Transform* point = stand->GetModifyPoint(CurrentWeaponCategory, _currentWeaponModel))
            model.SetParent(point, true);
    MoveHome(model);
    // The target is a local rotation, so the model has to be under its new parent before this
    // starts. RotateWeaponInModifyMode measures drags from the same rotation.
    StartRoutine(QuarnLibrary::RotateLocalEuler(model, _standDefaultRot, MOVE_TIME));
    SkinsPanel* skins = SkinsPanel::Instance(GetWorld());
    if (Weapon* weapon = current->GetComponent<Weapon>(); skins && weapon)
        skins->ShowSkinPanel(*weapon, CurrentWeaponCategory, _currentWeaponModel);
}

// Has no check on State, so it leads to the weapon list from whichever view calls it.
void HubController::BackToWeaponStand() {
    State = HubStates::WeaponList;
    if (HubStand* stand = _hubStand.Get()) stand->ChangeColliderStatus(false);
    SetCamera(CameraStates::WeaponStand);
    if (WeaponShop* shop = WeaponShop::Instance(GetWorld())) shop->ChangeToWeaponCaterogy();
    if (SkinsPanel* skins = SkinsPanel::Instance(GetWorld())) skins->HideSkinPanel();
    UpdateWeaponOnStand(false, false);
    // Read after UpdateWeaponOnStand, so the steps below act on the weapon that call has left as
    // current.
    vt::GameObject* current = CurrentWeapon.Get();
    CategoryRecords r = Records();
    // Valid guards the index into the skins below. When it fails, the view has changed already and
    // only the model is left alone.
    if (!current || !r.Valid(_currentWeaponModel)) return;
    // Puts the recorded skin back on the model, whatever skin it was showing in the customise
    // view.
    if (Weapon* weapon = current->GetComponent<Weapon>())
        weapon->ChangeWeaponSkin(r.skins[static_cast<size_t>(_currentWeaponModel)]);
    vt::Transform& model = current->GetTransform();
    if (vt::Transform* point = DisplayPoint()) model.SetParent(point, true);
    MoveHome(model);
    StartRoutine(QuarnLibrary::RotateLocalEuler(model, _standDefaultRot, MOVE_TIME));
}

// Returns home from any view. The weapon gets its recorded skin and its display point again, as in
// BackToWeaponStand, but no rotation is started here.
void HubController::BackToHub() {
    State = HubStates::Home;
    SetCamera(CameraStates::BaseHub);
    vt::GameObject* current = CurrentWeapon.Get();
    CategoryRecords r = Records();
    if (current && r.Valid(_currentWeaponModel)) {
        if (Weapon* weapon = current->GetComponent<Weapon>())
            weapon->ChangeWeaponSkin(r.skins[static_cast<size_t>(_currentWeaponModel)]);
        if (vt::Transform* point = DisplayPoint()) current->GetTransform().SetParent(point, true);
        MoveHome(current->GetTransform());
    }
    // Both colliders come back on whichever view was left, so neither stand can stay dead after a
    // visit to the other.
    if (HubStand* stand = _hubStand.Get()) stand->ChangeColliderStatus(true);
    SetCharacterTappable(true);
    // A running tour keeps the settings away.
    if (HubUI* menus = HubUI::Instance(GetWorld()); menus && !HubTutorial::Running(GetWorld()))
        menus->ShowSettingButton();
}

// A view of the stand or the character replaces home's play and settings buttons with the way back.
void HubController::LeaveHomeMenus() {
    HubUI* menus = HubUI::Instance(GetWorld());
    if (!menus) return;
    menus->HidePlayButton();
    menus->ShowNavigationButtons();
    menus->HideSettingButton();
}

// Does nothing when no character stand is set or it carries no CharacterHub.
void HubController::SetCharacterTappable(bool tappable) {
    if (CharacterHub* character = _characterStand ? _characterStand->GetComponent<CharacterHub>() : nullptr)
        character->ChangeColliderStatus(tappable);
}

// Each call starts from the default rotation and not from the present one, so delta has to be the
// whole drag so far. Deltas of 10 and then 20 in x leave the model 20 factors from the default,
// not 30.
void HubController::RotateWeaponInModifyMode(vt::Vec3 delta) {
    vt::GameObject* current = CurrentWeapon.Get();
    if (State != HubStates::Customize || !current) return;
    current->GetTransform().SetLocalEulerAngles({_standDefaultRot.x,
                                                 _standDefaultRot.y - ROTATE_FACTOR * delta.x,
                                                 _standDefaultRot.z + ROTATE_FACTOR * delta.y});
}

// Turns the model back to the rotation the next drag will start from. State is not checked, so it
// also works after the customise view has closed.
void HubController::StopRotateWeapon() {
    if (vt::GameObject* current = CurrentWeapon.Get())
        StartRoutine(QuarnLibrary::RotateLocalEuler(current->GetTransform(), _standDefaultRot, MOVE_TIME));
}

// --- sounds ---

void HubController::Play(vt::AudioClip* clip) {
    // The hub sounds below all pass through here, so one test of SoundIsReady silences them
    // together. A missing manager, source or clip also means silence.
    GlobalGameManager* ggm = Manager();
    if (!ggm || !ggm->SoundIsReady()) return;
    if (vt::AudioSource* source = _audiosource.Get(); source && clip) source->PlayOneShot(clip, 1);
}

void HubController::PlayRandom(const std::vector<vt::Ref<vt::AudioClip>>& clips) {
    if (clips.empty()) return;
    // The size is passed as the upper bound, which relies on Range leaving it out: three clips
    // need picks 0 to 2. An empty list has no index to pick, hence the return above.
    const int pick = GetWorld().Rng().Range(0, static_cast<int>(clips.size()));
    Play(clips[static_cast<size_t>(pick)].Get());
}

// The pulse goes to the manager directly and not through Play, so it does not depend on
// SoundIsReady.
void HubController::ClickFeedback() {
    if (GlobalGameManager* ggm = Manager()) ggm->LightPulse();
    ClickSound();
}

// For callers that hold only the world. Without a hub controller the pulse is still given, but no
// click is heard.
void HubController::ClickFeedback(vt::World& world) {
    if (HubController* hub = Instance(world)) {
        hub->ClickFeedback();
    } else if (GlobalGameManager* ggm = GlobalGameManager::Instance(world)) {
        ggm->LightPulse();
    }
}

void HubController::ClickSound() {
    Play(_clickButtonSound.Get());
}
void HubController::BuySound() {
    Play(_buyButtonSound.Get());
}
void HubController::WeaponSwitch() {
    Play(_weaponSwitch.Get());
}
void HubController::CameraSwitch() {
    Play(_cameraFlySound.Get());
}
void HubController::UpgradeWeaponSound() {
    PlayRandom(_upgradeWeaponSound);
}
void HubController::UpgradeArmorSound() {
    PlayRandom(_upgradeArmorSound);
}

}  // namespace game
