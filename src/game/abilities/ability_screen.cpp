/*
 * Runs the ability offer from opening to applied picks. Awake parks the panels off screen,
 * ShowAbilityScreen slides them in and has the buttons draw, and each press arrives in
 * GetAbilityButtonClickEvent. A first pick is stored at once, while a second waits in separate
 * fields until GetExtraAbility confirms it. PlayButtonClick then slides everything out and, after
 * a delay, ShowAbilityDescription applies, saves and shares the picks.
 */
#include "game/abilities/ability_screen.h"

#include "game/abilities/abilities_holder.h"
#include "game/abilities/ability_button.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/screen_parts.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(AbilityScreen) {
    type.Field("_blackBackground", &AbilityScreen::_blackBackground)
        .Field("_buttonsPanel", &AbilityScreen::_buttonsPanel)
        .Field("_playButton", &AbilityScreen::_playButton)
        .Field("_adNotReadyPanel", &AbilityScreen::_adNotReadyPanel)
        .Field("_selectAbilityText", &AbilityScreen::_selectAbilityText)
        .Field("_buttons", &AbilityScreen::_buttons)
        .Field("_fullDescriptionPanel", &AbilityScreen::_fullDescriptionPanel)
        .Field("_fullDescriptionPanelText", &AbilityScreen::_fullDescriptionPanelText);
    // PlayButtonClick, ShowAbilityDescription and ShowSecondAbilityDelay are also started through
    // Invoke by these names, so a rename must change both places.
    type.Method("ShowAbilityScreen", &AbilityScreen::ShowAbilityScreen)
        .Method("PlayButtonClick", &AbilityScreen::PlayButtonClick)
        .Method("GetExtraAbility", &AbilityScreen::GetExtraAbility)
        .Method("ShowAdNotReady", &AbilityScreen::ShowAdNotReady)
        .Method("ShowAbilityDescription", &AbilityScreen::ShowAbilityDescription)
        .Method("ShowSecondAbilityDelay", &AbilityScreen::ShowSecondAbilityDelay);
}

namespace {
const vt::Vec3 UP{0, AbilityScreen::PANEL_DISTANCE, 0};
const vt::Vec3 LEFT{-AbilityScreen::PANEL_DISTANCE, 0, 0};
const vt::Vec3 RIGHT{AbilityScreen::PANEL_DISTANCE, 0, 0};
}  // namespace

void AbilityScreen::Awake() {
    GetWorld().RegisterInstance(*this);
    ParkPart(_buttonsPanel, -UP);
    ParkPart(_playButton, -UP);
    // The notice and description panels are shown by absolute position, so their places are kept;
    // the other two parts move relative to where they stand.
    _adNotReadyPanelPos = ParkPart(_adNotReadyPanel, -UP);
    _fullDescriptionPanelPos = ParkPart(_fullDescriptionPanel, LEFT);
    SetPartActive(_adNotReadyPanel, true);
}

void AbilityScreen::ShowAbilityScreen() {
    if (vt::Image* background = _blackBackground.Get()) {
        background->GetGameObject().SetActive(true);
        background->color.a = 0;
        StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*background, 0, 1, BACKGROUND_FADE_IN, 0));
    }
    if (vt::Transform* panel = _buttonsPanel.Get()) {
        panel->GetGameObject().SetActive(true);
        // The target is taken from the panel's position at this call, so the panel must still be
        // parked: 2000 below its place, plus UP, lands exactly on it.
        StartRoutine(QuarnLibrary::LocalSmoothMovementWithDelay(
            BUTTONS_SHOW_DELAY, *panel, panel->LocalPosition() + UP, BUTTONS_MOVE_TIME));
    }
    for (const vt::Ref<AbilityButton>& button : _buttons)
        if (button) button->InitButton();
}

// Relies on the button raising FirstAbilityChoosen only after this returns; until then the press
// counts as the free pick.
void AbilityScreen::GetAbilityButtonClickEvent(int32_t buttonNum, int32_t abilityNum) {
    SetAttentionOnOthers(buttonNum);
    if (!FirstAbilityChoosen) {
        _firstAbilityNum = abilityNum;
        _firstButtonNum = buttonNum;
        SetText(_selectAbilityText, ANOTHER_ONE_TEXT);
        if (vt::Transform* play = _playButton.Get()) {
            play->GetGameObject().SetActive(true);
            StartRoutine(QuarnLibrary::LocalSmoothMovementWithDelay(
                PLAY_SHOW_DELAY, *play, play->LocalPosition() + UP, PLAY_SHOW_TIME));
        }
        // The light haptic pulse when GlobalGameManager::VibrateIsReady() grants it (the haptics service).
        return;
    }
    // Held apart from the confirmed second pick: if no video pays out, _secondAbilityNum stays -1
    // and closing applies the free pick alone.
    _choosenSecondButtonNum = buttonNum;
    _choosenSecondAbilityNum = abilityNum;
    SDK* sdk = SDK::Instance(GetWorld());
    if (!sdk || !sdk->TryToShowRewardedVideo(RewardedTypes::ExtraAbility)) ShowAdNotReady();
}

void AbilityScreen::SetAttentionOnOthers(int32_t clicked) {
    for (const vt::Ref<AbilityButton>& button : _buttons) {
        if (!button || button->_buttonNum == clicked) continue;
        // Example: hero (0) is pressed first, so 1 and 2 are marked. If enemy (2) is pressed next,
        // 2 is skipped as clicked and 0 as already picked, leaving only 1 to mark again.
        if (FirstAbilityChoosen && button->_buttonNum == _firstButtonNum) continue;
        button->SetAdsMark(true);
        button->SetAttention(true);
    }
}

void AbilityScreen::ShowAdNotReady() {
    ShowAdNotReadyNotice(*this, _adNotReadyPanel, _adNotReadyPanelPos, _adNotReadyShowCoroutine,
                         _adNotReadyHideCoroutine);
}

void AbilityScreen::GetExtraAbility() {
    _secondAbilityNum = _choosenSecondAbilityNum;
    _secondButtonNum = _choosenSecondButtonNum;
    // If the player presses play within this half second, the delayed call finds _isClosing set
    // and returns; the paid pick still counts, as it is already stored.
    Invoke("PlayButtonClick", EXTRA_ABILITY_DELAY);
}

void AbilityScreen::PlayButtonClick() {
    if (_isClosing) return;
    _isClosing = true;
    if (vt::Image* background = _blackBackground.Get()) {
        StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*background, 1, 0, BACKGROUND_FADE_OUT, 0));
        StartRoutine(QuarnLibrary::Deactivate(background->GetGameObject(), BACKGROUND_OFF_DELAY));
    }
    for (const vt::Ref<vt::Transform>& part : {_buttonsPanel, _playButton}) {
        if (!part) continue;
        // The play button leaves at once and the buttons panel 0.2 s later. The panel's slide ends
        // at 0.2 + 0.3 = 0.5 s, which is when both are switched off and the description begins.
        const float delay = part == _buttonsPanel ? HIDE_DELAY : 0;
        StartRoutine(
            QuarnLibrary::LocalSmoothMovementWithDelay(delay, *part, part->LocalPosition() - UP, HIDE_TIME));
        StartRoutine(QuarnLibrary::Deactivate(part->GetGameObject(), PANELS_OFF_DELAY));
    }
    for (const vt::Ref<AbilityButton>& button : _buttons) {
        if (!button) continue;
        button->SetAdsMark(false);
        button->SetAttention(false);
    }
    Invoke("ShowAbilityDescription", DESCRIPTION_DELAY);
    // The light haptic pulse when GlobalGameManager::VibrateIsReady() grants it (the haptics service).
}

void AbilityScreen::PresentDescription(std::string text, bool switchOff) {
    vt::Transform* panel = _fullDescriptionPanel.Get();
    SetText(_fullDescriptionPanelText, std::move(text));
    if (!panel) return;
    // A previous description leaves the panel 2000 to the right, so it is put back on the left
    // before each slide in. Timeline: in until 0.5 s, out from 2 to 2.5 s, off at 3 s if asked.
    panel->SetLocalPosition(_fullDescriptionPanelPos + LEFT);
    panel->GetGameObject().SetActive(true);
    StartRoutine(QuarnLibrary::LocalSmoothMovement(*panel, _fullDescriptionPanelPos, DESCRIPTION_SLIDE));
    StartRoutine(QuarnLibrary::LocalSmoothMovementWithDelay(
        DESCRIPTION_STAY, *panel, _fullDescriptionPanelPos + RIGHT, DESCRIPTION_SLIDE));
    if (switchOff) StartRoutine(QuarnLibrary::Deactivate(panel->GetGameObject(), DESCRIPTION_OFF));
}

void AbilityScreen::ShowAbilityDescription() {
    AbilitiesHolder* holder = AbilitiesHolder::Instance(GetWorld());
    // Only GetExtraAbility sets this number, so a value of 0 or more means the video paid out.
    const bool paid = _secondAbilityNum >= 0;
    PresentDescription(holder ? holder->GetFullDescription(_firstButtonNum, _firstAbilityNum) : "", !paid);
    if (holder && paid) holder->ApplyAbility(_secondButtonNum, _secondAbilityNum);
    // The first description is out by 2.5 s, so the second, starting at 3.5 s, does not overlap it
    // in the shared panel.
    if (paid) Invoke("ShowSecondAbilityDelay", SECOND_DESCRIPTION_DELAY);
    if (holder) {
        holder->ApplyAbility(_firstButtonNum, _firstAbilityNum);
        // Saved once, after both picks are in the record; sharing with the room likewise comes
        // after both.
        holder->SaveAbilities();
    }
    if (GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld())) {
        ggm->progressData.LastAbilityRoomNumber = ggm->Room;
        ggm->SaveProgressData();
    }
    if (holder) holder->ShareWithRoom();
}

// Display only: the paid pick was already applied when the first description appeared.
void AbilityScreen::ShowSecondAbilityDelay() {
    const AbilitiesHolder* holder = AbilitiesHolder::Instance(GetWorld());
    PresentDescription(holder ? holder->GetFullDescription(_secondButtonNum, _secondAbilityNum) : "", true);
}

}  // namespace game
