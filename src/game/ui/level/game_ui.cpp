/*
 * Runs the display shown during a level: sliding panels, damage flashes, the aiming circle, the
 * reload indicator, the black-out and the way into pause. Each sliding panel has a kept shown
 * position, and hiding it means moving to that position plus a fixed offset. Motions are routines
 * that go on after the method has returned, so a new one may have to stop an older one first. Game
 * state is not held here but asked from GameManager, while the tap fields carry the double tap
 * from one press to the next. Panels and images that are not assigned are skipped.
 */
#include "game/ui/level/game_ui.h"

#include "game/level/game_manager.h"
#include "game/motion/number_format.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/level/pause_screen.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(GameUI) {
    type.Field("_accuracyCircle", &GameUI::_accuracyCircle)
        .Field("_accuracyCircleImage", &GameUI::_accuracyCircleImage)
        .Field("_magazinePanel", &GameUI::_magazinePanel)
        .Field("_adNotReadyPanel", &GameUI::_adNotReadyPanel)
        .Field("_magazineCounter", &GameUI::_magazineCounter)
        .Field("_levelPanel", &GameUI::_levelPanel)
        .Field("_levelText", &GameUI::_levelText)
        .Field("_buildVersionText", &GameUI::_buildVersionText)
        .Field("_pauseButton", &GameUI::_pauseButton)
        .Field("_weaponPanel", &GameUI::_weaponPanel)
        .Field("_weaponPanelImage", &GameUI::_weaponPanelImage)
        .Field("_weaponPanelName", &GameUI::_weaponPanelName)
        .Field("_reloadingPanel", &GameUI::_reloadingPanel)
        .Field("_reloadingIcon", &GameUI::_reloadingIcon)
        .Field("_reloadingTimerText", &GameUI::_reloadingTimerText)
        .Field("_magazineOutlineHelper", &GameUI::_magazineOutlineHelper)
        .Field("_shieldDamage", &GameUI::_shieldDamage)
        .Field("_healthDamage", &GameUI::_healthDamage)
        .Field("_progressBarPanel", &GameUI::_progressBarPanel)
        .Field("_locationText", &GameUI::_locationText)
        .Field("_progressBarFiller", &GameUI::_progressBarFiller)
        .Field("_progressBarIcons", &GameUI::_progressBarIcons)
        .Field("_progressIconComplete", &GameUI::_progressIconComplete)
        .Field("_progressIconActive", &GameUI::_progressIconActive)
        .Field("_enableBlackout", &GameUI::_enableBlackout)
        .Field("_blackOut", &GameUI::_blackOut)
        .Field("_hintsText", &GameUI::_hintsText)
        .Field("_loadingBarPanel", &GameUI::_loadingBarPanel)
        .Field("_loadingBarFiller", &GameUI::_loadingBarFiller)
        .Field("_pauseScreen", &GameUI::_pauseScreen)
        .Method("ShowLevelPanel", &GameUI::ShowLevelPanel)
        .Method("HideLevelPanel", &GameUI::HideLevelPanel)
        .Method("ShowPauseButton", &GameUI::ShowPauseButton)
        .Method("HidePauseButton", &GameUI::HidePauseButton)
        .Method("ShowMagazinePanel", &GameUI::ShowMagazinePanel)
        .Method("HideMagazinePanel", &GameUI::HideMagazinePanel)
        .Method("HideWeaponPanel", &GameUI::HideWeaponPanel)
        .Method("ReloadPanelDown", &GameUI::ReloadPanelDown)
        .Method("ReloadPanelUp", &GameUI::ReloadPanelUp)
        .Method("ShowBlackOut", &GameUI::ShowBlackOut)
        .Method("PauseButtonClick", &GameUI::PauseButtonClick)
        .Method("ContinueAfterPauseButtonClick", &GameUI::ContinueAfterPauseButtonClick)
        .Method("TestRestartButton", &GameUI::TestRestartButton)
        .Method("ShowAdNotReady", &GameUI::ShowAdNotReady);
}

namespace {

constexpr float DAMAGE_FLASH_TIME = 0.4f;
constexpr float DAMAGE_FLASH_ALPHA = 0.7f;
constexpr float PANEL_MOVE_TIME = 0.5f;
constexpr float WEAPON_PANEL_SHOW_TIME = 1;
constexpr float AD_NOT_READY_MOVE_TIME = 0.3f;
constexpr float AD_NOT_READY_STAY_TIME = 2;
constexpr float RELOAD_SCALE_TIME = 0.1f;
constexpr float BLACK_OUT_FADE_TIME = 0.4f;
// The accuracy circle's scale for an accuracy value.
constexpr float CIRCLE_SCALE_PER_ACCURACY = 0.29f, CIRCLE_SCALE_BASE = 0.0775f;

// Returns a pointer into the game state, not a copy, so it must not outlive that object. A value
// outside the listed types gives null, which the caller checks.
const GlobalGameManager::SpriteList* Pictures(const GlobalGameManager& ggm, WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            return &ggm.PistolSpriteCollection;
        case WeaponType::Shotgun:
            return &ggm.ShotgunSpriteCollection;
        case WeaponType::Semi:
            return &ggm.SemiSpriteCollection;
        case WeaponType::Auto:
            return &ggm.AutoSpriteCollection;
        case WeaponType::Rifle:
            return &ggm.RifleSpriteCollection;
        case WeaponType::Machine:
            return &ggm.MachineSpriteCollection;
    }
    return nullptr;
}

}  // namespace

// Coming back does nothing here, so the game stays paused until the player continues through
// ContinueAfterPauseButtonClick.
void GameUI::OnApplicationPause(bool paused) {
    // Losing focus pauses the way the pause button does.
    if (paused) PauseButtonClick();
}

GameState GameUI::State() const {
    const GameManager* room = GameManager::Instance(GetWorld());
    // Without a room the answer is Default, which keeps the tutorial step in ReloadPanelUp from
    // running.
    return room ? room->State : GameState::Default;
}

// ---------------------------------------------------------------- sliding panels

void GameUI::Slide(const vt::Ref<vt::Transform>& panel, vt::Vec3 to, float time) {
    // The target is a fixed place and not a shift, so repeated calls end at the same spot.
    if (panel) StartRoutine(QuarnLibrary::LocalSmoothMovement(*panel, to, time));
}

void GameUI::SlideLinear(const vt::Ref<vt::Transform>& panel, vt::Vec3 to) {
    if (panel) StartRoutine(QuarnLibrary::LocalLinearMovement(*panel, to, PANEL_MOVE_TIME));
}

void GameUI::ShowLevelPanel(float showTime) {
    Slide(_levelPanel, _levelPanelPos, showTime);
}

void GameUI::HideLevelPanel(float hideTime) {
    Slide(_levelPanel, _levelPanelPos + SLIDE_UP, hideTime);
}

void GameUI::ShowPauseButton(float showTime) {
    if (!_pauseButton) return;
    StartRoutine(QuarnLibrary::LocalSmoothMovement(_pauseButton->GetTransform(), _pauseButtonPos, showTime));
    // The button takes taps only once it has arrived: it is made interactable after the same time
    // the slide takes.
    StartRoutine(QuarnLibrary::ChangeButtonInteractivityDelay(*_pauseButton, true, showTime));
}

void GameUI::HidePauseButton(float hideTime) {
    if (!_pauseButton) return;
    // Switched off before the slide starts, so a tap on the leaving button does not pause the
    // game.
    _pauseButton->interactable = false;
    StartRoutine(QuarnLibrary::LocalSmoothMovement(_pauseButton->GetTransform(), _pauseButtonPos + SLIDE_UP,
                                                   hideTime));
}

void GameUI::ShowMagazinePanel() {
    SlideLinear(_magazinePanel, _magazinePanelPos);
}

void GameUI::HideMagazinePanel() {
    SlideLinear(_magazinePanel, _magazinePanelPos + SLIDE_RIGHT);
}

void GameUI::ShowWeaponPanel(const Weapon& weapon) {
    // The model's number and name live in its base record, not in the upgraded copy.
    if (const WeaponSetting* setting = weapon.CurrentWeaponSetting.Get()) {
        const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
        const GlobalGameManager::SpriteList* pictures = ggm ? Pictures(*ggm, weapon.Type) : nullptr;
        // A collection without a picture for the model leaves the authored one.
        const int64_t entry = int64_t{setting->Number} - 1;
        // Model numbers start at 1 and list entries at 0: number 3 takes entry 2, and number 0
        // becomes -1 and is turned down. The subtraction is done in 64 bits, so even the smallest
        // 32-bit number cannot overflow.
        if (pictures && _weaponPanelImage && entry >= 0 && entry < static_cast<int64_t>(pictures->size()))
            _weaponPanelImage->sprite = (*pictures)[static_cast<size_t>(entry)];
        if (_weaponPanelName) _weaponPanelName->text = setting->WeaponName;
    }
    // The panel slides in even when the weapon has no setting; it then keeps the picture and name
    // it had.
    Slide(_weaponPanel, _weaponPanelPos, WEAPON_PANEL_SHOW_TIME);
}

void GameUI::HideWeaponPanel() {
    Slide(_weaponPanel, _weaponPanelPos + SLIDE_RIGHT, PANEL_MOVE_TIME);
}

void GameUI::ShowAdNotReady() {
    if (!_adNotReadyPanel) return;
    // Both old routines are stopped first, or the earlier hide would pull the panel away during
    // the new showing. A second call after 1.5 seconds moves the hide from 2 to 3.5 seconds.
    StopRoutine(_adNotReadyShowCoroutine);
    StopRoutine(_adNotReadyHideCoroutine);
    _adNotReadyShowCoroutine = StartRoutine(
        QuarnLibrary::LocalSmoothMovement(*_adNotReadyPanel, _adNotReadyPanelPos, AD_NOT_READY_MOVE_TIME));
    // The delay is counted from this call and not from the panel's arrival. The panel arrives at
    // 0.3 seconds, starts back at 2 and is gone at about 2.3.
    _adNotReadyHideCoroutine = StartRoutine(QuarnLibrary::LocalSmoothMovementWithDelay(
        AD_NOT_READY_STAY_TIME, *_adNotReadyPanel, _adNotReadyPanelPos - AD_NOT_READY_DOWN,
        AD_NOT_READY_MOVE_TIME));
}

// ---------------------------------------------------------------- flashes and the accuracy circle

void GameUI::DamageFlash(const vt::Ref<vt::Image>& flash, vt::RoutineHandle& routine) {
    if (!flash) return;
    // A new hit restarts the flash instead of running two on one image. The handle comes in by
    // reference, so shield and health keep their own and can flash side by side.
    StopRoutine(routine);
    routine = StartRoutine(QuarnLibrary::ImageFadeInOut(*flash, DAMAGE_FLASH_TIME, 0, DAMAGE_FLASH_ALPHA));
}

void GameUI::ShieldDamageEffect() {
    DamageFlash(_shieldDamage, _shieldDamageCoroutine);
}

void GameUI::HealthDamageEffect() {
    DamageFlash(_healthDamage, _healthDamageCoroutine);
}

void GameUI::ShowAccuracyCircle() {
    if (_accuracyCircleImage) _accuracyCircleImage->color = {1, 1, 1, 1};
}

void GameUI::HideAccuracyCircle() {
    // Only the alpha is cleared. The object stays active and UpdateAccuracyCircle can go on moving
    // it, so it is in place when shown again.
    if (_accuracyCircleImage) _accuracyCircleImage->color = {1, 1, 1, 0};
}

void GameUI::UpdateAccuracyCircle(vt::Vec3 pos, float accuracy) {
    if (!_accuracyCircle) return;
    // Pixels from the screen centre, in canvas units, so the circle sits on the target in any window.
    const float scale = vt::Canvas::ScaleFactor(GetWorld().GetInput().ScreenSize());
    // With a scale of 1.5, a target 300 pixels to the right of the centre lands at x = 200.
    const vt::Vec3 fromCentre = pos - _accuracyCircleDelta;
    _accuracyCircle->SetLocalPosition({fromCentre.x / scale, fromCentre.y / scale, 0});
    // An accuracy of 0.5 gives a scale of 0.145 + 0.0775 = 0.2225. At 0 the base of 0.0775
    // remains, so the circle does not shrink to nothing.
    _accuracyCircle->SetLocalScale(_vectorOne * (accuracy * CIRCLE_SCALE_PER_ACCURACY + CIRCLE_SCALE_BASE));
}

// ---------------------------------------------------------------- magazine and reloading

void GameUI::UpdateMagazinePanel(int32_t current, int32_t total) {
    // Shows 7 of 12 as "7/12". StartReloading writes the remaining time into the same text and
    // StopReloading does not put the count back, so a call here has to follow a reload.
    if (_magazineCounter) _magazineCounter->text = std::to_string(current) + "/" + std::to_string(total);
}

void GameUI::ShowReloadHelper() {
    if (_magazineOutlineHelper) _magazineOutlineHelper->SetActive(true);
}

void GameUI::HideReloadHelper() {
    if (_magazineOutlineHelper) _magazineOutlineHelper->SetActive(false);
}

// Starts several routines on one clock. For 1.5 seconds the indicator grows until 0.1, starts
// shrinking at 1.4 and is switched off at 1.5, while the icon empties over the whole time. A time
// of at least 0.2 seconds keeps growing and shrinking from overlapping.
void GameUI::StartReloading(float time) {
    const std::string shown = motion::FormatFixed(time, 1);
    if (_reloadingIcon) _reloadingIcon->fillAmount = 1;
    if (_reloadingTimerText) _reloadingTimerText->text = shown;
    if (_magazineCounter) _magazineCounter->text = shown;
    if (_reloadingPanel) {
        // Scaled to zero before it is switched on, so it does not appear at full size before the
        // growing routine takes over.
        _reloadingPanel->SetLocalScale(vt::Vec3::Zero());
        _reloadingPanel->GetGameObject().SetActive(true);
    }
    StartRoutine(QuarnLibrary::ReloadingTimers(_reloadingBars, time));
    if (_reloadingPanel) {
        vt::Transform& indicator = *_reloadingPanel;
        StartRoutine(QuarnLibrary::LocalScale(indicator, _reloadingPanelScale, RELOAD_SCALE_TIME));
        StartRoutine(QuarnLibrary::LocalScaleWithDelay(time - RELOAD_SCALE_TIME, indicator, vt::Vec3::Zero(),
                                                       RELOAD_SCALE_TIME));
        StartRoutine(QuarnLibrary::Deactivate(indicator.GetGameObject(), time));
    }
    if (_reloadingIcon) StartRoutine(QuarnLibrary::SmoothFillAmount(*_reloadingIcon, 0, time));
    // The hint to reload has done its work once a reload is under way.
    HideReloadHelper();
}

void GameUI::StopReloading() {
    // Hides the indicator at once, without the shrinking motion that ends a full reload.
    if (_reloadingPanel) _reloadingPanel->GetGameObject().SetActive(false);
    HideReloadHelper();
}

void GameUI::ReloadPanelDown() {
    // The last tap becomes the first of a possible pair. ReloadPanelUp left its release time in
    // _secondTapTime, so _firstTapTime now holds when that tap ended, while _secondTapTime takes
    // the start of the new press.
    _firstTapTime = _secondTapTime;
    _firstTapLong = _secondTapLong;
    _secondTapTime = static_cast<float>(GetWorld().Time());
}

void GameUI::ReloadPanelUp() {
    const float now = static_cast<float>(GetWorld().Time());
    _secondTapLong = now - _secondTapTime;
    _secondTapTime = now;
    // Taps from 10.0 to 10.1 and from 10.2 to 10.3 give two lengths of 0.1 and 0.2 between the
    // releases; all three must be below DOUBLE_TAP_TIME. Nothing is cleared afterwards, so a quick
    // third tap pairs with the second and counts again.
    if (now - _firstTapTime < DOUBLE_TAP_TIME && _firstTapLong < DOUBLE_TAP_TIME &&
        _secondTapLong < DOUBLE_TAP_TIME) {
        if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->TryToTapReloading();
        // The lesson moves on at the double tap itself, whatever TryToTapReloading did with it. It
        // goes from Reload straight to ShootThree, although Health lies between them in the enum.
        if (Tutorial* tutorial = Tutorial::Instance(GetWorld());
            tutorial && State() == GameState::Tutorial && tutorial->TutorialState == TutorialState::Reload)
            tutorial->GoToNextState(TutorialState::ShootThree);
    }
}

// ---------------------------------------------------------------- black-out, pause, progress

void GameUI::ShowBlackOut() {
    if (!_enableBlackout || !_blackOut) return;
    // Made clear in the same step as it is switched on, so an authored opaque colour is not seen
    // before the fade. The fade takes 0.4 seconds, less than the shortest scene delay of the end
    // screens, 0.5, so the picture is black before the scene changes.
    _blackOut->GetGameObject().SetActive(true);
    _blackOut->color = vt::Color::Clear();
    StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackOut, 0, 1, BLACK_OUT_FADE_TIME, 0));
}

void GameUI::PauseButtonClick() {
    GameManager* room = GameManager::Instance(GetWorld());
    // When PauseGame refuses, the pause screen must stay closed, or it would open over a game that
    // is still running.
    if (!room || !room->PauseGame()) return;
    if (!_pauseScreen) return;
    // Refreshed before the screen opens, so it comes up with the current abilities.
    _pauseScreen->UpdateAbilities();
    _pauseScreen->EnterPause();
}

void GameUI::ContinueAfterPauseButtonClick() {
    if (GameManager* room = GameManager::Instance(GetWorld())) room->ContinueGame();
    // Closed whether or not a room was found, so the pause screen cannot be left standing.
    if (_pauseScreen) _pauseScreen->ExitPause();
}

void GameUI::TestRestartButton() {
    if (GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld())) {
        // Goes back to the weapon in LastWeapon and reloads the active scene directly. Unlike
        // GameOverScreen::RestartClick it adds no reward, makes no save call and shows no
        // black-out.
        ggm->CurrentWeapon = ggm->LastWeapon;
        if (ggm->LastWeapon)
            ggm->progressData.CurrentWeaponType = static_cast<int32_t>(ggm->LastWeapon->Type) + 1;
    }
    GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

}  // namespace game
