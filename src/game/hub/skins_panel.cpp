/*
 * Shows the skins of one weapon model and lets the player try, buy and wear them. ShowSkinPanel
 * must come first: it stores the weapon, type and model that WornSkin and HavingCode use to find
 * their entries in the weapon record. A tap reaches ChangeWeaponSkin through the button, then goes
 * to ChooseSkinClick for an owned skin or to ShowBuyPanel for another. ShowBuyPanel keeps the skin
 * and price that BuySkinButtonClick later charges for. The record holds the lasting state, while
 * _currentLookedSkin and _lastActiveSkin follow only what is being tried on.
 */
#include "game/hub/skins_panel.h"
#include "game/hub/hub_ui.h"

#include <string>

#include "game/hub/hub_controller.h"
#include "game/hub/hub_purchase.h"
#include "game/hub/skin_button.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/state/truncate_to_int32.h"
#include "game/ui/level/screen_parts.h"
#include "game/weapons/weapon.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(SkinsPanel) {
    type.Field("_skinsButtons", &SkinsPanel::_skinsButtons)
        .Field("_panelBackground", &SkinsPanel::_panelBackground)
        .Field("_buyPanel", &SkinsPanel::_buyPanel)
        .Field("_buyButton", &SkinsPanel::_buyButton)
        .Field("_buyButtonText", &SkinsPanel::_buyButtonText)
        .Field("_cancelButton", &SkinsPanel::_cancelButton)
        .Field("_skinsButtonsPanel", &SkinsPanel::_skinsButtonsPanel)
        .Field("_weaponSkinsCollection", &SkinsPanel::_weaponSkinsCollection)
        .Method("HideSkinPanel", &SkinsPanel::HideSkinPanel)
        .Method("ChooseSkinClick", &SkinsPanel::ChooseSkinClick)
        .Method("BuySkinButtonClick", &SkinsPanel::BuySkinButtonClick)
        .Method("CancelBuyingButtonClick", &SkinsPanel::CancelBuyingButtonClick);
}

namespace {

constexpr vt::Vec3 DOWN{0, -SkinsPanel::HIDE_UI_DISTANCE, 0};
constexpr float BUY_PANEL_TIME = 0.25f;
// Longer than BUY_PANEL_TIME, so the buy panel finishes its slide before it is switched off.
constexpr float BUY_PANEL_OFF_DELAY = 0.3f;
constexpr float SWITCH_OFF_DELAY = 0.55f;
constexpr float BUY_POP_TIME = 0.3f;

}  // namespace

// The positions returned by ParkPart serve as the shown places, and hiding moves to the same
// places plus DOWN. The buy panel also starts switched off.
void SkinsPanel::Awake() {
    GetWorld().RegisterInstance(*this);
    _currentPos = ParkPart(vt::Ref<vt::Transform>(&GetTransform()), DOWN);
    _buyPanelPos = ParkPart(_buyPanel, DOWN);
    SetPartActive(_buyPanel, false);
}

SkinButton* SkinsPanel::Button(int skinNum) const {
    return SkinButtonAt(_skinsButtons, skinNum);
}

// Points into the live weapon record, so writing through it changes the worn skin directly;
// SaveWeaponData is still needed to store it.
int32_t* SkinsPanel::WornSkin() const {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    return ggm ? FavouriteSkin(ggm->weaponData, _currentType, _currentWeaponModelNum) : nullptr;
}

int32_t* SkinsPanel::HavingCode() const {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    return ggm ? HavingSkinsCode(ggm->weaponData, _currentType, _currentWeaponModelNum) : nullptr;
}

void SkinsPanel::ShowSkinPanel(Weapon& weapon, WeaponType type, int model) {
    vt::Log::Debug("Show skin panel");
    // Switch-offs left from a recent HideSkinPanel would otherwise fire after the panel is back
    // and blank its background, row or buy panel.
    StopRoutine(_backgroundOff);
    StopRoutine(_rowOff);
    StopRoutine(_buyPanelOff);
    if (_panelBackground) _panelBackground->SetEnabled(true);
    _currentWeapon = weapon;
    _currentType = type;
    _currentWeaponModelNum = model;
    if (_skinsButtonsPanel) _skinsButtonsPanel->SetActive(true);
    // Switched on but not moved: ShowBuyPanel is what slides it into place.
    if (_buyPanel) _buyPanel->GetGameObject().SetActive(true);
    StopRoutine(_panelMotion);
    _panelMotion =
        StartRoutine(QuarnLibrary::LocalSmoothMovement(GetTransform(), _currentPos, HIDE_UI_TIMER));

    const int32_t* code = HavingCode();
    const int32_t* worn = WornSkin();
    // With no code to read, 0 is used, and FillHavingArray still counts skin 0 as owned.
    _havingCode = code ? *code : 0;
    FillHavingArray(_havingCode);
    // A damaged worn index that names no skin shows skin 0, which every model owns.
    _currentLookedSkin = worn && *worn >= 0 && *worn < SKIN_COUNT ? *worn : 0;
    if (type == WeaponType::Pistol) {
        vt::Log::Debug("case WeaponType.Pistol:");
        vt::Log::Debug("having code = " + std::to_string(_havingCode));
    }
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // One price serves the whole row: a model price of 3000 gives 1500 on each button. Skin 0
    // receives it too, but its badge is hidden because it counts as owned.
    const int32_t price = ggm ? TruncateToInt32(ModelPrice(ggm->weaponData, type, model) * 0.5f) : 0;
    for (int i = 0; i < SKIN_COUNT; ++i) {
        SkinButton* button = Button(i);
        if (!button) continue;
        const auto skin = static_cast<size_t>(i);
        vt::Sprite* picture =
            skin < _weaponSkinsCollection.size() ? _weaponSkinsCollection[skin].Get() : nullptr;
        button->InitializeSkinButton(picture, price, _havingArray[skin], i == _currentLookedSkin);
    }
    // Must follow the loop, since InitializeSkinButton returns early for a skin not owned. This
    // pass gives those buttons their look and price badge.
    MarkWornSkin(_skinsButtons, SKIN_COUNT, _currentLookedSkin);
}

void SkinsPanel::FillHavingArray(int32_t code) {
    vt::Log::Debug("FillHavingArray" + std::to_string(code));
    std::string values;
    for (int k = 0; k < SKIN_COUNT; ++k) {
        _havingArray[static_cast<size_t>(k)] = k == 0 || WeaponDataClass::HasSkin(code, k);
        values += (k ? " " : "") + std::string(_havingArray[static_cast<size_t>(k)] ? "True" : "False");
    }
    vt::Log::Debug(values);
}

// The current skin is remembered before it is replaced, which gives cancel one step back. With
// skin 0 current, a tap on 3 leaves 0 to return to; a further tap on 4 makes that 3. Nothing is
// written to the record here.
void SkinsPanel::ChangeWeaponSkin(int skinNum) {
    if (skinNum < 0 || skinNum >= SKIN_COUNT) return;
    _lastActiveSkin = _currentLookedSkin;
    _currentLookedSkin = skinNum;
    if (Weapon* weapon = _currentWeapon.Get()) weapon->ChangeWeaponSkin(skinNum);
}

// The range check also protects the purchase, which uses the stored skin number as an index into
// _havingArray without testing it again.
void SkinsPanel::ShowBuyPanel(int skinNum, int32_t price) {
    if (skinNum < 0 || skinNum >= SKIN_COUNT) return;
    vt::Transform* buy = _buyPanel.Get();
    if (!buy) return;
    // A hide still under way must not switch the panel off once it is shown again.
    StopRoutine(_buyPanelOff);
    buy->GetGameObject().SetActive(true);
    if (_buyButtonText) _buyButtonText->text = std::to_string(price) + "$";
    _buyedSkinNum = skinNum;
    _buyedPrice = price;
    vt::Log::Debug("Buyed skin num: " + std::to_string(skinNum));
    StopRoutine(_buyPanelCoroutine);
    _buyPanelCoroutine = StartRoutine(QuarnLibrary::LocalSmoothMovement(*buy, _buyPanelPos, BUY_PANEL_TIME));
}

// Both handles are restarted, so calling it twice simply begins the slide and the switch-off delay
// afresh.
void SkinsPanel::HideBuyPanel() {
    vt::Transform* buy = _buyPanel.Get();
    if (!buy) return;
    StopRoutine(_buyPanelCoroutine);
    _buyPanelCoroutine =
        StartRoutine(QuarnLibrary::LocalSmoothMovement(*buy, _buyPanelPos + DOWN, BUY_PANEL_TIME));
    StopRoutine(_buyPanelOff);
    _buyPanelOff = StartRoutine(QuarnLibrary::Deactivate(buy->GetGameObject(), BUY_PANEL_OFF_DELAY));
}

// Wears whichever skin is current and does not test ownership. SkinButtonClick calls it for owned
// skins, and BuySkinButtonClick calls it once the skin has been added to the code.
void SkinsPanel::ChooseSkinClick() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    int32_t* worn = WornSkin();
    if (!ggm || !worn) return;
    *worn = _currentLookedSkin;
    MarkWornSkin(_skinsButtons, SKIN_COUNT, _currentLookedSkin);
    ggm->SaveWeaponData();
    HubController::ClickFeedback(GetWorld());
}

void SkinsPanel::BuySkinButtonClick() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    int32_t* code = HavingCode();
    // TryPay stands last so that no payment is tried when there is no record to put the skin into.
    // If it fails, the buy panel stays open and nothing else changes.
    if (!ggm || !code || !TryPay(ggm->playerData.Money, _buyedPrice)) return;
    if (HubUI* menus = HubUI::Instance(GetWorld())) menus->UpdateMoney(true);
    _havingArray[static_cast<size_t>(_buyedSkinNum)] = true;
    *code = AddSkinToCode(*code, _buyedSkinNum);
    _havingCode = *code;
    HideBuyPanel();
    // Sets the button's owned flag and hides its price. Once another skin is worn, MarkWornSkin
    // relies on that flag to show this one as owned.
    if (SkinButton* button = Button(_buyedSkinNum)) button->UpdateButtonStatus(true, false);
    if (_buyButton) StartRoutine(QuarnLibrary::PopScale(*_buyButton, BUY_POP_TIME, false));
    // Wears the new skin and also saves the weapon record, so the code must already contain the
    // purchase. The money is saved separately by SavePlayerData below.
    ChooseSkinClick();
    if (SDK* sdk = SDK::Instance(GetWorld()))
        sdk->BuySkinEvent("Weapon", "Skin_" + std::to_string(_buyedSkinNum), "Normal", "specific_currency");
    ggm->SavePlayerData();
    HubController::ClickFeedback(GetWorld());
}

void SkinsPanel::CancelBuyingButtonClick() {
    // Repaints the model and resets _currentLookedSkin together, so that the next tap remembers
    // the skin really on show. The worn skin in the record was not touched by the try-on.
    if (Weapon* weapon = _currentWeapon.Get()) weapon->ChangeWeaponSkin(_lastActiveSkin);
    _currentLookedSkin = _lastActiveSkin;
    if (_cancelButton) StartRoutine(QuarnLibrary::PopScale(*_cancelButton, BUY_POP_TIME, false));
    HideBuyPanel();
    HubController::ClickFeedback(GetWorld());
}

void SkinsPanel::HideSkinPanel() {
    // Drops the weapon at once, so a tap during the slide out no longer repaints it.
    _currentWeapon = nullptr;
    _currentWeaponModelNum = 0;
    HideBuyPanel();
    if (_panelBackground)
        _backgroundOff = StartRoutine(QuarnLibrary::DisableImage(*_panelBackground, HIDE_UI_TIMER));
    StopRoutine(_panelMotion);
    _panelMotion =
        StartRoutine(QuarnLibrary::LocalSmoothMovement(GetTransform(), _currentPos + DOWN, HIDE_UI_TIMER));
    if (_skinsButtonsPanel)
        _rowOff = StartRoutine(QuarnLibrary::Deactivate(*_skinsButtonsPanel, SWITCH_OFF_DELAY));
    // Replaces the shorter delay HideBuyPanel has just started, keeping the buy panel on until the
    // whole panel has slid away: 0.55 instead of 0.3.
    StopRoutine(_buyPanelOff);
    if (_buyPanel)
        _buyPanelOff = StartRoutine(QuarnLibrary::Deactivate(_buyPanel->GetGameObject(), SWITCH_OFF_DELAY));
}

void SkinsPanel::ClearCoroutine(vt::RoutineHandle& routine) {
    StopRoutine(routine);
}

}  // namespace game
