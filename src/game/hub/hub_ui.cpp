/*
 * Runs the hub's overlay by sliding its panels and buttons between a recorded home position and a
 * spot off screen. Awake records the homes and parks the parts, so it has to run before anything
 * is shown; Start then brings in what the saved progress allows. The show and hide methods of the
 * seven parts are thin calls into MovePart, which keeps one motion and one pending switch-off per
 * part. Level and money figures are read from GlobalGameManager whenever they are displayed, with
 * the money label's own text serving as the start of the next count. The black fade and the ad
 * notice run apart from that scheme.
 */
#include "game/hub/hub_ui.h"

#include <charconv>
#include <string>

#include "game/hub/hub_controller.h"
#include "game/hub/settings_ui.h"
#include "game/hub/starter_pack_offer.h"
#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/level_up.h"
#include "game/ui/level/screen_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/version.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace game {

// The strings are the names by which fields and methods are looked up. LoadScene and
// HideFirstOfferButton are also passed to Invoke by these names, so a rename has to change both
// places. UpdateMoney and ShowLockPanel take arguments and are not registered.
VT_REFLECT(HubUI) {
    type.Field("_enableBlackout", &HubUI::_enableBlackout)
        .Field("_blackOut", &HubUI::_blackOut)
        .Field("_playerProgressPanel", &HubUI::_playerProgressPanel)
        .Field("_playerProgressFiller", &HubUI::_playerProgressFiller)
        .Field("_playerLevelText", &HubUI::_playerLevelText)
        .Field("_buildVersionText", &HubUI::_buildVersionText)
        .Field("_offerButton", &HubUI::_offerButton)
        .Field("_adNotReadyPanel", &HubUI::_adNotReadyPanel)
        .Field("_settingsButton", &HubUI::_settingsButton)
        .Field("_settings", &HubUI::_settings)
        .Field("_levelLockPanel", &HubUI::_levelLockPanel)
        .Field("_levelLockText", &HubUI::_levelLockText)
        .Field("_moneyPanel", &HubUI::_moneyPanel)
        .Field("_changeMoneyText", &HubUI::_changeMoneyText)
        .Field("_moneyText", &HubUI::_moneyText)
        .Field("_playButton", &HubUI::_playButton)
        .Field("_playButtonIcon", &HubUI::_playButtonIcon)
        .Field("_playButtonText", &HubUI::_playButtonText)
        .Field("_navigationButtonsPanel", &HubUI::_navigationButtonsPanel)
        .Field("_navigationBackButton", &HubUI::_navigationBackButton)
        .Field("_navigationHomeButton", &HubUI::_navigationHomeButton)
        .Method("PlayButtonClick", &HubUI::PlayButtonClick)
        .Method("BackButtonClick", &HubUI::BackButtonClick)
        .Method("GoToHubButtonClick", &HubUI::GoToHubButtonClick)
        .Method("ReturnToHub", &HubUI::ReturnToHub)
        .Method("SettingButtonClick", &HubUI::SettingButtonClick)
        .Method("FirstOfferButtonClick", &HubUI::FirstOfferButtonClick)
        .Method("ShowPlayButton", &HubUI::ShowPlayButton)
        .Method("HidePlayButton", &HubUI::HidePlayButton)
        .Method("ShowNavigationButtons", &HubUI::ShowNavigationButtons)
        .Method("HideNavigationButtons", &HubUI::HideNavigationButtons)
        .Method("ShowSettingButton", &HubUI::ShowSettingButton)
        .Method("HideSettingButton", &HubUI::HideSettingButton)
        .Method("ShowLevelProgress", &HubUI::ShowLevelProgress)
        .Method("HideLevelProgress", &HubUI::HideLevelProgress)
        .Method("ShowMoneyPanel", &HubUI::ShowMoneyPanel)
        .Method("HideMoneyPanel", &HubUI::HideMoneyPanel)
        .Method("HideLockPanel", &HubUI::HideLockPanel)
        .Method("ShowFirstOfferButton", &HubUI::ShowFirstOfferButton)
        .Method("HideFirstOfferButton", &HubUI::HideFirstOfferButton)
        .Method("ShowAdNotReady", &HubUI::ShowAdNotReady)
        .Method("ShowBlackOut", &HubUI::ShowBlackOut)
        .Method("HideBlackOut", &HubUI::HideBlackOut)
        .Method("ExtraMoney", &HubUI::ExtraMoney)
        .Method("LoadScene", &HubUI::LoadScene);
}

namespace {

constexpr float D = HubUI::HIDE_UI_DISTANCE;
// Doubles as the marker of a show: MovePart compares the offset with this value exactly, so any
// other offset counts as a hide.
constexpr vt::Vec3 HOME{0, 0, 0};
// RIGHT is missing here because it is a class constant, shared with the play button code in the
// other source file of this class.
constexpr vt::Vec3 UP{0, D, 0}, DOWN{0, -D, 0}, LEFT{-D, 0, 0};
// Slightly longer than the 0.5 s slide of HIDE_UI_TIMER, so a part is deactivated 0.05 s after its
// motion ends and does not vanish on the way out.
constexpr float SWITCH_OFF_DELAY = 0.55f;
constexpr float LOCK_HIDE_TIME = 0.25f;
// The same margin for the quicker lock panel: 0.25 s of motion, then 0.025 s before it is switched
// off.
constexpr float LOCK_SWITCH_OFF_DELAY = 0.275f;
// Shorter than HIDE_UI_TIMER, after which HideBlackOut deactivates the image, so the fade has
// reached zero by then.
constexpr float BLACK_HIDE_TIME = 0.4f;
constexpr float CHANGE_LABEL_DROP = 200;
constexpr float CHANGE_LABEL_TIME = 0.6f;
constexpr int32_t COUNTER_SHARE = 10;

// The number the label shows; a label that holds none counts from the target.
int64_t ShownNumber(const vt::Text& label, int64_t fallback) {
    // The whole text has to be a number: "1200" gives 1200, while "1200$", an empty label or a
    // value too large for 64 bits gives the fallback. Checking the end pointer matters because
    // from_chars alone accepts "1200$" and stops at the sign.
    int64_t value = 0;
    const std::string& s = label.text;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc{} && end == s.data() + s.size() ? value : fallback;
}

}  // namespace

// Each home is read from the layout before the part is moved off screen, and later motions are
// computed from these values. Moving a part in the scene therefore needs no change here, but
// nothing may shift it before this runs.
void HubUI::Awake() {
    GetWorld().RegisterInstance(*this);
    _navigationButtonsPanelPos = ParkPart(_navigationButtonsPanel, DOWN);
    _playButtonPos = ParkPart(_playButton, RIGHT);
    _playerProgressPanelPos = ParkPart(_playerProgressPanel, UP);
    _moneyPanelPos = ParkPart(_moneyPanel, UP);
    _settingsButtonPos = ParkPart(_settingsButton, LEFT);
    _levelLockPanelPos = ParkPart(_levelLockPanel, DOWN);
    _offerButtonPos = ParkPart(_offerButton, RIGHT);
    _adNotReadyPanelPos = ParkPart(_adNotReadyPanel, DOWN);
    // The change label is not parked; its start position is kept because each animated money
    // change moves it down from there.
    if (_changeMoneyText) _changeMoneyTextPos = _changeMoneyText->LocalPosition();
    SetPartActive(_adNotReadyPanel, true);  // it waits off screen
}

void HubUI::Start() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // True only when the manager exists, which is why the progress data below is read without
    // another null check.
    const bool toursPassed = ggm && ggm->playerData.TutorialHubPassed1 && ggm->playerData.TutorialHubPassed2;
    const HubController* hub = HubController::Instance(GetWorld());
    // While a tour is still due, the play and settings buttons stay parked. TutorialOff brings
    // them in even then, but the starter pack offer still waits for both tours to be passed.
    if (toursPassed || (hub && hub->TutorialOff)) {
        ShowPlayButton();
        ShowSettingButton();
        if (toursPassed && !ggm->progressData.FirstOfferBuyed) {
            // A player who has closed the offer before gets just the small button; otherwise the
            // offer itself opens. Once it is bought, neither appears.
            if (ggm->progressData.FirstOfferClosed)
                ShowFirstOfferButton();
            else if (StarterPackOffer* offer = StarterPackOffer::Instance(GetWorld()))
                offer->ShowStarterPackOffer();
        }
    }
    SetText(_buildVersionText, std::string("v. ") + vt::kApplicationVersion);
    ShowLevelProgress();
    ShowMoneyPanel();
    UpdateMoney(false);
    if (_enableBlackout) {
        vt::Log::Info("Hide black out");
        HideBlackOut();
    }
}

void HubUI::Update() {
    // The device's back press takes the same path as the on-screen back button, including the tour
    // check at its end.
    const vt::UiSystem* ui = GetWorld().FindSystem<vt::UiSystem>();
    if (ui && ui->BackPressed()) BackButtonClick();
}

// ---------------------------------------------------------------- parts in and out

vt::Transform* HubUI::PartTransform(Part part) const {
    switch (part) {
        case PLAY:
            return _playButton.Get();
        case SETTINGS:
            return _settingsButton.Get();
        case NAVIGATION:
            return _navigationButtonsPanel.Get();
        case LEVEL:
            return _playerProgressPanel.Get();
        case MONEY:
            return _moneyPanel.Get();
        case LOCK:
            return _levelLockPanel.Get();
        case OFFER:
            return _offerButton.Get();
        default:
            // MovePart treats null as nothing to move, so a part left unassigned in the scene is
            // skipped quietly.
            return nullptr;
    }
}

vt::Vec3& HubUI::PartHome(Part part) {
    switch (part) {
        case PLAY:
            return _playButtonPos;
        case SETTINGS:
            return _settingsButtonPos;
        case NAVIGATION:
            return _navigationButtonsPanelPos;
        case LEVEL:
            return _playerProgressPanelPos;
        case MONEY:
            return _moneyPanelPos;
        case LOCK:
            return _levelLockPanelPos;
        default:
            // The default stands for OFFER, since a reference has to be returned for any value. A
            // new part needs its own case here, or it would move to the offer button's home.
            return _offerButtonPos;
    }
}

void HubUI::MovePart(Part part, vt::Vec3 offset, bool popping, float time, float switchOffDelay,
                     bool keepActive) {
    vt::Transform* t = PartTransform(part);
    if (!t) return;
    // Both handles are stopped before anything new starts. If only the motion were replaced, a
    // show within 0.55 s of a hide would slide in and then be deactivated by the old timer.
    StopRoutine(_motions[part]);
    StopRoutine(_switchOffs[part]);
    const bool show = offset == HOME;
    if (show && !keepActive) t->GetGameObject().SetActive(true);
    // The target is built from the recorded home and not from the current position, so interrupted
    // moves do not add up. With a home of (100, 50, 0), a hide to the right heads for (2100, 50,
    // 0) wherever the part is at that moment.
    const vt::Vec3 to = PartHome(part) + offset;
    _motions[part] = StartRoutine(popping ? QuarnLibrary::LocalSmoothMovementPoping(*t, to, time)
                                          : QuarnLibrary::LocalSmoothMovement(*t, to, time));
    // The default of -1 means no switch-off: shows use it, and so do the hides that leave their
    // part active.
    if (switchOffDelay >= 0)
        _switchOffs[part] = StartRoutine(QuarnLibrary::Deactivate(t->GetGameObject(), switchOffDelay));
}

void HubUI::ShowPlayButton() {
    MovePart(PLAY, HOME, true, HIDE_UI_TIMER);
}
void HubUI::HidePlayButton() {
    MovePart(PLAY, RIGHT, true, HIDE_UI_TIMER, SWITCH_OFF_DELAY);
}
void HubUI::ShowSettingButton() {
    MovePart(SETTINGS, HOME, true, HIDE_UI_TIMER);
}
void HubUI::HideSettingButton() {
    MovePart(SETTINGS, LEFT, true, HIDE_UI_TIMER, SWITCH_OFF_DELAY);
}
void HubUI::ShowNavigationButtons() {
    MovePart(NAVIGATION, HOME, true, HIDE_UI_TIMER);
}
void HubUI::HideNavigationButtons() {
    // Slides out without the popping motion, as the level and money panels do; the play, settings,
    // lock and offer hides pop.
    MovePart(NAVIGATION, DOWN, false, HIDE_UI_TIMER, SWITCH_OFF_DELAY);
}

void HubUI::SetLevelTexts() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    const PlayerDataClass& player = ggm->playerData;
    SetText(_playerLevelText, std::to_string(player.PlayerLevel));
    if (!_playerProgressFiller) return;
    // A level outside the table or a zero entry shows an empty bar rather than a broken one.
    const int64_t entry = int64_t{player.PlayerLevel} - 1;
    // Levels count from 1 and the table from 0. At level 3 with 50 points and a third entry of
    // 200, the bar is filled to 0.25. The subtraction is done in 64 bits so that even the lowest
    // 32-bit level cannot overflow it.
    const bool known = entry >= 0 && entry < static_cast<int64_t>(player.ExpierenceLevelTable.size());
    const int32_t needed = known ? player.ExpierenceLevelTable[static_cast<size_t>(entry)] : 0;
    _playerProgressFiller->fillAmount =
        needed > 0 ? static_cast<float>(player.Expierence) / static_cast<float>(needed) : 0.0f;
}

void HubUI::ShowLevelProgress() {
    // The texts are refreshed before the slide begins, so the panel comes in with current values.
    SetLevelTexts();
    MovePart(LEVEL, HOME, true, HIDE_UI_TIMER);
}
void HubUI::HideLevelProgress() {
    MovePart(LEVEL, UP, false, HIDE_UI_TIMER, SWITCH_OFF_DELAY);
}

void HubUI::ShowMoneyPanel() {
    UpdateMoney(false);
    MovePart(MONEY, HOME, true, HIDE_UI_TIMER);
}
void HubUI::HideMoneyPanel() {
    MovePart(MONEY, UP, false, HIDE_UI_TIMER, SWITCH_OFF_DELAY);
}

void HubUI::ShowLockPanel(int32_t level) {
    SetText(_levelLockText, "LVL. " + std::to_string(level) + " TO UNLOCK");
    MovePart(LOCK, HOME, true, HIDE_UI_TIMER);
}
void HubUI::HideLockPanel() {
    MovePart(LOCK, DOWN, true, LOCK_HIDE_TIME, LOCK_SWITCH_OFF_DELAY);
}

void HubUI::ShowFirstOfferButton() {
    // Since the matching hide leaves the button active, there is nothing to switch on here, and
    // keepActive leaves the object's state alone.
    MovePart(OFFER, HOME, true, HIDE_UI_TIMER, -1, true);
}
void HubUI::HideFirstOfferButton() {
    MovePart(OFFER, RIGHT, true, HIDE_UI_TIMER);
}

// ---------------------------------------------------------------- money, notice, fade

void HubUI::UpdateMoney(bool isAnimation) {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm || !_moneyText) return;
    const int64_t to = ggm->playerData.Money;
    // Falling back to the target makes an unreadable label count from Money to Money, a change of
    // 0, instead of jumping up from zero.
    const int64_t from = ShownNumber(*_moneyText, to);
    if (!isAnimation) {
        // The plain path writes the exact number at once and leaves the change label untouched.
        _moneyText->text = std::to_string(to);
        return;
    }
    StartRoutine(QuarnLibrary::ChangeNumberSmooth(_moneyText->GetGameObject(), static_cast<float>(from),
                                                  static_cast<float>(to), COUNTER_SHARE, ""));
    if (!_changeMoneyText) return;
    vt::Transform& label = *_changeMoneyText;
    // The previous run left the label shrunk to zero and 200 units below its start, so scale and
    // position are restored before it is shown again.
    label.SetLocalScale(vt::Vec3::One());
    label.SetLocalPosition(_changeMoneyTextPos);
    // The sign comes from the subtraction: going from 1200 to 900 shows "-300$", and going from
    // 1200 to 11200 shows "10000$" with no plus.
    if (auto* text = label.GetGameObject().GetComponent<vt::Text>())
        text->text = std::to_string(to - from) + "$";
    label.GetGameObject().SetActive(true);
    // Drop, shrink and switch-off share the same 0.6 s, so the label is gone when it reaches its
    // lowest point.
    StartRoutine(QuarnLibrary::LocalLinearMovement(
        label, _changeMoneyTextPos - vt::Vec3{0, CHANGE_LABEL_DROP, 0}, CHANGE_LABEL_TIME));
    StartRoutine(QuarnLibrary::PopScaleToZero(label, CHANGE_LABEL_TIME));
    StartRoutine(QuarnLibrary::Deactivate(label.GetGameObject(), CHANGE_LABEL_TIME));
}

void HubUI::ExtraMoney() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    // The sum stops at the type's limit instead of wrapping to a negative balance. The floating
    // label then shows what was really added, because UpdateMoney takes the difference from the
    // number on display.
    ggm->playerData.Money = SaturatingAdd(ggm->playerData.Money, EXTRA_MONEY);
    UpdateMoney(true);
}

void HubUI::ShowAdNotReady() {
    // The helper receives the home recorded in Awake and the two handles kept in this component,
    // which outlive a single call and link a repeated request to the notice already showing.
    ShowAdNotReadyNotice(*this, _adNotReadyPanel, _adNotReadyPanelPos, _adNotReadyShowCoroutine,
                         _adNotReadyHideCoroutine);
}

void HubUI::HideBlackOut() {
    if (!_enableBlackout || !_blackOut) return;
    // Reveals the scene: the image starts fully black, fades to clear, and is deactivated 0.1 s
    // after the fade is done.
    _blackOut->GetGameObject().SetActive(true);
    _blackOut->color = vt::Color{0, 0, 0, 1};
    StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackOut, 1, 0, BLACK_HIDE_TIME, 0));
    StartRoutine(QuarnLibrary::Deactivate(_blackOut->GetGameObject(), HIDE_UI_TIMER));
}

void HubUI::ShowBlackOut() {
    if (!_enableBlackout || !_blackOut) return;
    // Covers the scene and schedules no switch-off, so the screen stays black once the fade ends.
    // It lasts 0.5 s, the same as LOAD_SCENE_DELAY, so the level scene is let in when the picture
    // is already dark.
    _blackOut->GetGameObject().SetActive(true);
    _blackOut->color = vt::Color{0, 0, 0, 0};
    StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackOut, 0, 1, HIDE_UI_TIMER, 0));
}

}  // namespace game
