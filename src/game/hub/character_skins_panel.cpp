/*
 * Slides the skin row and its buy panel in and out of view and carries a skin from being tried on
 * to being paid for and worn. Awake records the resting positions, and the show and hide methods
 * start motion routines towards them or 2000 units below. The handles of those routines are kept
 * so that a new show or hide can stop what the last one left running. ChangeCharacterSkin and
 * ShowBuyPanel store the skin and price in question, and the click handlers act on those stored
 * values. Lasting changes go into the player record held by GlobalGameManager, which is then
 * saved.
 */
#include "game/hub/character_skins_panel.h"

#include <string>

#include "game/hub/character_hub.h"
#include "game/hub/hub_controller.h"
#include "game/hub/hub_purchase.h"
#include "game/hub/hub_ui.h"
#include "game/hub/skin_button.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/screen_parts.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(CharacterSkinsPanel) {
    type.Field("_skinButtonsPanel", &CharacterSkinsPanel::_skinButtonsPanel)
        .Field("_skinsButtons", &CharacterSkinsPanel::_skinsButtons)
        .Field("_panelBackground", &CharacterSkinsPanel::_panelBackground)
        .Field("_skinsSprites", &CharacterSkinsPanel::_skinsSprites)
        .Field("_buyPanel", &CharacterSkinsPanel::_buyPanel)
        .Field("_buyButton", &CharacterSkinsPanel::_buyButton)
        .Field("_buyButtonText", &CharacterSkinsPanel::_buyButtonText)
        .Field("_cancelButton", &CharacterSkinsPanel::_cancelButton)
        .Field("_favouriteSkinButton", &CharacterSkinsPanel::_favouriteSkinButton)
        .Field("_favouriteSprite", &CharacterSkinsPanel::_favouriteSprite)
        .Method("ShowSkinPanel", &CharacterSkinsPanel::ShowSkinPanel)
        .Method("HideSkinPanel", &CharacterSkinsPanel::HideSkinPanel)
        .Method("ChooseSkinClick", &CharacterSkinsPanel::ChooseSkinClick)
        .Method("BuySkinButtonClick", &CharacterSkinsPanel::BuySkinButtonClick)
        .Method("CancelBuyingButtonClick", &CharacterSkinsPanel::CancelBuyingButtonClick);
}

namespace {

// Offset from a part's shown position to its hidden one, 2000 units down; the hide methods add it
// to the stored position.
constexpr vt::Vec3 DOWN{0, -CharacterSkinsPanel::HIDE_UI_DISTANCE, 0};
constexpr float SWITCH_OFF_DELAY = 0.55f;
constexpr float SKIN_POP_TIME = 0.3f;
constexpr float SHAKE_TIME = 0.4f;
// Bounds the loop and the range checks that guard indexing into the player record's price and
// ownership arrays, so those arrays need at least this many entries.
constexpr int SKIN_COUNT = 5;

}  // namespace

void CharacterSkinsPanel::Awake() {
    GetWorld().RegisterInstance(*this);
    // The returned position serves as the shown place from here on: showing moves to it, hiding
    // moves to it plus DOWN.
    _defaultPanelPos = ParkPart(vt::Ref<vt::Transform>(&GetTransform()), DOWN);
    _buyPanelPos = ParkPart(_buyPanel, DOWN);
    SetPartActive(_buyPanel, false);
}

SkinButton* CharacterSkinsPanel::Button(int skinNum) const {
    return SkinButtonAt(_skinsButtons, skinNum);
}

void CharacterSkinsPanel::ShowSkinPanel() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // A hide may have been started less than 0.55 s ago; its pending switch-offs would otherwise
    // blank the background and the row after they are enabled below.
    StopRoutine(_backgroundOff);
    StopRoutine(_rowOff);
    if (_panelBackground) _panelBackground->SetEnabled(true);
    if (_skinButtonsPanel) _skinButtonsPanel->SetActive(true);
    // Without a manager the buttons keep their former look, but the panel still slides in.
    for (int i = 0; i < SKIN_COUNT && ggm; ++i) {
        SkinButton* button = Button(i);
        if (!button) continue;
        const auto skin = static_cast<size_t>(i);
        // A skin with no sprite in the list passes null, and its button still gets price and
        // ownership.
        vt::Sprite* picture = skin < _skinsSprites.size() ? _skinsSprites[skin].Get() : nullptr;
        const PlayerDataClass& player = ggm->playerData;
        button->InitializeSkinButton(picture, player.SkinsPrices[skin], player.HavingSkins[skin],
                                     i == player.CurrentSkinNumber);
    }
    // Two motions on one transform would pull it to different places, so the old one ends first.
    StopRoutine(_panelMotion);
    _panelMotion = StartRoutine(
        QuarnLibrary::LocalSmoothMovementPoping(GetTransform(), _defaultPanelPos, HIDE_UI_TIMER));
}

void CharacterSkinsPanel::HideSkinPanel() {
    // The buy panel has its own transform and timers, so it is sent away separately.
    HideBuyPanel();
    StopRoutine(_panelMotion);
    _panelMotion = StartRoutine(
        QuarnLibrary::LocalSmoothMovement(GetTransform(), _defaultPanelPos + DOWN, HIDE_UI_TIMER));
    if (_panelBackground)
        _backgroundOff = StartRoutine(QuarnLibrary::DisableImage(*_panelBackground, HIDE_UI_TIMER));
    if (_skinButtonsPanel)
        _rowOff = StartRoutine(QuarnLibrary::Deactivate(*_skinButtonsPanel, SWITCH_OFF_DELAY));
}

void CharacterSkinsPanel::ChangeCharacterSkin(int skinNum) {
    if (skinNum < 0 || skinNum >= SKIN_COUNT) return;
    // Keeps one step of history for the cancel button. With skin 0 looked at, a tap on 3 gives
    // last 0 and current 3; a further tap on 4 gives last 3 and current 4, so cancelling returns
    // to 3.
    _lastActiveSkin = _currentLookedSkin;
    _currentLookedSkin = skinNum;
    if (CharacterHub* character = CharacterHub::Instance(GetWorld())) character->UpdateCharacterSkin(skinNum);
    if (SkinButton* button = Button(skinNum))
        StartRoutine(QuarnLibrary::PopScale(button->GetTransform(), SKIN_POP_TIME, false));
}

void CharacterSkinsPanel::ShowBuyPanel(int skinNum, int32_t price) {
    if (skinNum < 0 || skinNum >= SKIN_COUNT) return;
    vt::Transform* buy = _buyPanel.Get();
    if (!buy) return;
    // A hide still under way must not switch the panel off once it is shown again.
    StopRoutine(_buyPanelOff);
    buy->GetGameObject().SetActive(true);
    if (_buyButtonText) _buyButtonText->text = std::to_string(price) + "$";
    // BuySkinButtonClick reads these two fields, so it charges the price shown here; the range
    // check above also keeps its array index valid.
    _buyedPrice = price;
    _buyedSkinNum = skinNum;
    StopRoutine(_buyPanelCoroutine);
    _buyPanelCoroutine =
        StartRoutine(QuarnLibrary::LocalSmoothMovementPoping(*buy, _buyPanelPos, HIDE_UI_TIMER));
}

void CharacterSkinsPanel::HideBuyPanel() {
    vt::Transform* buy = _buyPanel.Get();
    if (!buy) return;
    StopRoutine(_buyPanelCoroutine);
    _buyPanelCoroutine =
        StartRoutine(QuarnLibrary::LocalSmoothMovement(*buy, _buyPanelPos + DOWN, HIDE_UI_TIMER));
    // Repeated hides leave one pending switch-off, timed from the latest.
    StopRoutine(_buyPanelOff);
    _buyPanelOff = StartRoutine(QuarnLibrary::Deactivate(buy->GetGameObject(), SWITCH_OFF_DELAY));
}

void CharacterSkinsPanel::ChooseSkinClick() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    // Wears whatever skin was looked at last, with no ownership check here, so callers must have
    // settled that.
    ggm->playerData.CurrentSkinNumber = _currentLookedSkin;
    MarkWornSkin(_skinsButtons, SKIN_COUNT, _currentLookedSkin);
    if (_favouriteSkinButton) _favouriteSkinButton->sprite = _favouriteSprite;
    // Saved at once: a choice kept only in memory would be lost if the app closed before the next save.
    ggm->SavePlayerData();
    HubController::ClickFeedback(GetWorld());
}

void CharacterSkinsPanel::BuySkinButtonClick() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    PlayerDataClass& player = ggm->playerData;
    // The payment happens in this call, as nothing below takes money; on refusal the button shakes
    // and the record stays unchanged.
    if (!TryPay(player.Money, _buyedPrice)) {
        if (_buyButton)
            StartRoutine(
                QuarnLibrary::NegativeButtonReaction(*_buyButton, SHAKE_TIME, true, BUY_BUTTON_REST_X));
        return;
    }
    if (HubController* hub = HubController::Instance(GetWorld())) hub->BuySound();
    const auto skin = static_cast<size_t>(_buyedSkinNum);
    player.HavingSkins[skin] = true;
    player.CurrentSkinNumber = _buyedSkinNum;
    // Must precede ChooseSkinClick, which copies this field into CurrentSkinNumber and would
    // otherwise put on a skin looked at elsewhere.
    _currentLookedSkin = _buyedSkinNum;
    if (SDK* sdk = SDK::Instance(GetWorld()))
        sdk->BuySkinEvent("Character", "Skin_" + std::to_string(_buyedSkinNum), "Normal",
                          "specific_currency");
    if (SkinButton* button = Button(_buyedSkinNum)) button->UpdateButtonStatus(true, true);
    ggm->SavePlayerData();
    if (HubUI* menus = HubUI::Instance(GetWorld())) menus->UpdateMoney(true);
    ChooseSkinClick();
    HideBuyPanel();
    if (_buyButton) StartRoutine(QuarnLibrary::PopScale(*_buyButton, SKIN_POP_TIME, true));
}

// Undoes the try-on alone: the player record is neither changed nor saved, because trying on never
// wrote to it.
void CharacterSkinsPanel::CancelBuyingButtonClick() {
    if (CharacterHub* character = CharacterHub::Instance(GetWorld()))
        character->UpdateCharacterSkin(_lastActiveSkin);
    _currentLookedSkin = _lastActiveSkin;
    if (_cancelButton) StartRoutine(QuarnLibrary::PopScale(*_cancelButton, SKIN_POP_TIME, true));
    HideBuyPanel();
    HubController::ClickFeedback(GetWorld());
}

void CharacterSkinsPanel::ClearCoroutine(vt::RoutineHandle& routine) {
    StopRoutine(routine);
}

}  // namespace game
