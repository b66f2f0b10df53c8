/*
 * Sells armour upgrades and leads from the character view to the character skin panel.
 * OpenSkinShop slides the buttons in and CloseSkinShop slides them out, both through Slide, which
 * uses the positions recorded in Awake. A click on the upgrade button recomputes the price, then
 * either pays and runs UpgradeShield at once or falls back to a rewarded video. UpgradeShield
 * changes the armour record, refreshes the price from it and only then saves. Level, money and the
 * next part to raise live in GlobalGameManager; the price kept here is just a value derived from
 * them.
 */
#include "game/hub/skin_shop.h"
#include "game/hub/hub_ui.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/hub/character_hub.h"
#include "game/hub/character_skins_panel.h"
#include "game/hub/hub_controller.h"
#include "game/hub/hub_purchase.h"
#include "game/hub/hub_tutorial.h"
#include "game/motion/quarn_library.h"
#include "game/player/camera_control.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(SkinShop) {
    type.Field("_openSkinShopButton", &SkinShop::_openSkinShopButton)
        .Field("_upgradeShieldButton", &SkinShop::_upgradeShieldButton)
        .Field("_upgradeShieldButtonAdsMark", &SkinShop::_upgradeShieldButtonAdsMark)
        .Field("_upgradeShieldButtonLevelText", &SkinShop::_upgradeShieldButtonLevelText)
        .Field("_upgradeShieldButtonPriceText", &SkinShop::_upgradeShieldButtonPriceText)
        .Method("OpenSkinShop", &SkinShop::OpenSkinShop)
        .Method("CloseSkinShop", &SkinShop::CloseSkinShop)
        .Method("UpgradeShieldButtonClick", &SkinShop::UpgradeShieldButtonClick)
        .Method("UpgradeShield", &SkinShop::UpgradeShield)
        .Method("OpenSkinShopButtonClick", &SkinShop::OpenSkinShopButtonClick);
}

namespace {

constexpr vt::Vec3 RIGHT{SkinShop::HIDE_UI_DISTANCE, 0, 0};
constexpr vt::Vec3 DOWN{0, -SkinShop::HIDE_UI_DISTANCE, 0};
// A little longer than the 0.5 of HIDE_UI_TIMER, so the slide out is over before the button is
// switched off.
constexpr float SWITCH_OFF_DELAY = 0.55f;
constexpr float POP_TIME = 0.3f;

// Signed overflow is undefined in C++, so a value at the int32_t maximum stays there instead of
// wrapping.
int32_t SaturatingIncrement(int32_t value) {
    return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}

}  // namespace

// The layout positions must be read before the buttons are moved away, since later slides use them
// as the shown places. The skin shop button waits 2000 to the right and the upgrade button 2000
// below.
void SkinShop::Awake() {
    GetWorld().RegisterInstance(*this);
    if (vt::Transform* open = _openSkinShopButton.Get()) {
        _openSkinShopButtonPos = open->LocalPosition();
        open->SetLocalPosition(_openSkinShopButtonPos + RIGHT);
    }
    if (vt::Transform* upgrade = _upgradeShieldButton.Get()) {
        _upgradeShieldButtonPos = upgrade->LocalPosition();
        upgrade->SetLocalPosition(_upgradeShieldButtonPos + DOWN);
    }
}

// The two handles belong to one button and are passed by reference, so the next call can stop what
// this one started. Without stopping `off`, a button hidden and shown again within 0.55 would be
// switched off while on show. Without stopping `motion`, two slides would pull it to different
// places.
void SkinShop::Slide(vt::Transform* button, vt::Vec3 to, bool show, vt::RoutineHandle& motion,
                     vt::RoutineHandle& off) {
    if (!button) return;
    StopRoutine(motion);
    StopRoutine(off);
    if (show) {
        button->GetGameObject().SetActive(true);
        motion = StartRoutine(QuarnLibrary::LocalSmoothMovementPoping(*button, to, HIDE_UI_TIMER));
        return;
    }
    motion = StartRoutine(QuarnLibrary::LocalSmoothMovement(*button, to, HIDE_UI_TIMER));
    off = StartRoutine(QuarnLibrary::Deactivate(button->GetGameObject(), SWITCH_OFF_DELAY));
}

void SkinShop::ShowOpenSkinShopButton() {
    Slide(_openSkinShopButton.Get(), _openSkinShopButtonPos, true, _openMotion, _openOff);
}

void SkinShop::HideOpenSkinShopButton() {
    Slide(_openSkinShopButton.Get(), _openSkinShopButtonPos + RIGHT, false, _openMotion, _openOff);
}

void SkinShop::ShowUpgradeShieldButton() {
    Slide(_upgradeShieldButton.Get(), _upgradeShieldButtonPos, true, _upgradeMotion, _upgradeOff);
}

void SkinShop::HideUpgradeShieldButton() {
    Slide(_upgradeShieldButton.Get(), _upgradeShieldButtonPos + DOWN, false, _upgradeMotion, _upgradeOff);
}

void SkinShop::OpenSkinShop() {
    ShowOpenSkinShopButton();
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // Integer division sets the gate: a total armour level of 7 gives 7 / 3 = 2, so player level 1
    // gets the lock panel and player level 2 gets the upgrade button. Totals of 0 to 2 give gate
    // 0. With no manager the gate is not applied.
    const int32_t gate = ggm ? ggm->armorData.TotalArmorLevel / ARMOR_LEVELS_PER_PLAYER_LEVEL : 0;
    if (ggm && ggm->playerData.PlayerLevel < gate) {
        if (HubUI* menus = HubUI::Instance(GetWorld())) menus->ShowLockPanel(gate);
    } else {
        ShowUpgradeShieldButton();
        UpdateShieldUpgradePrice();
    }
    if (CharacterHub* character = CharacterHub::Instance(GetWorld())) character->ShowShieldInfo();
}

void SkinShop::CloseSkinShop() {
    HideOpenSkinShopButton();
    HideUpgradeShieldButton();
    if (CharacterSkinsPanel* panel = CharacterSkinsPanel::Instance(GetWorld())) panel->HideSkinPanel();
}

// Derives the price, the ad mark and both texts from the armour record, so it has to run again
// after a change to the levels or the cursor. With no manager the old price stays.
void SkinShop::UpdateShieldUpgradePrice() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    const ArmorDataClass& armor = ggm->armorData;
    // The product is taken in 64 bits and then capped. A total of 4 costs 2000, while from 4294968
    // upwards the product no longer fits int32_t and the price stays at its maximum.
    const int64_t price = static_cast<int64_t>(armor.TotalArmorLevel) * PRICE_PER_ARMOR_LEVEL;
    _currentUpgradeShieldPrice =
        static_cast<int32_t>(std::min<int64_t>(price, std::numeric_limits<int32_t>::max()));
    // The mark shows when the money falls short of the price, which is when a click turns to the
    // video instead of paying.
    if (_upgradeShieldButtonAdsMark)
        _upgradeShieldButtonAdsMark->SetActive(ggm->playerData.Money < _currentUpgradeShieldPrice);
    // The text shows the present level of the part the next upgrade will raise. A cursor outside
    // the parts falls back to part 0, the same choice UpgradeShield makes.
    const int32_t next = armor.CurrentUpgradedArmorType;
    const bool valid = next >= 0 && static_cast<size_t>(next) < armor.armorLevels.size();
    const int32_t level = valid ? armor.armorLevels[static_cast<size_t>(next)] : armor.armorLevels[0];
    if (_upgradeShieldButtonLevelText)
        _upgradeShieldButtonLevelText->text = "Level #" + std::to_string(level);
    if (_upgradeShieldButtonPriceText)
        _upgradeShieldButtonPriceText->text = std::to_string(_currentUpgradeShieldPrice) + "$";
}

bool SkinShop::InCharacterView() const {
    const HubController* hub = HubController::Instance(GetWorld());
    return !hub || hub->State == HubStates::Character;
}

void SkinShop::UpgradeShieldButtonClick() {
    if (!InCharacterView()) return;
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    // The price of the record as it is now: one never shown (a gated view) would otherwise read as 0.
    UpdateShieldUpgradePrice();
    // A successful payment has to be followed by UpgradeShield, which takes no money itself but
    // saves the player record.
    if (TryPay(ggm->playerData.Money, _currentUpgradeShieldPrice)) {
        if (HubUI* menus = HubUI::Instance(GetWorld())) menus->UpdateMoney(true);
        UpgradeShield();
        return;
    }
    // Until TutorialHubPassed2 is set, a click without enough money does nothing, neither video
    // nor message.
    if (!ggm->playerData.TutorialHubPassed2) return;
    // When the video is accepted the click ends here without an upgrade; the message below is for
    // a video that could not be shown.
    if (SDK* sdk = SDK::Instance(GetWorld()); sdk && sdk->TryToShowRewardedVideo(RewardedTypes::UpgradeArmor))
        return;
    if (HubUI* menus = HubUI::Instance(GetWorld())) menus->ShowAdNotReady();
}

void SkinShop::UpgradeShield() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    if (HubController* hub = HubController::Instance(GetWorld())) hub->UpgradeArmorSound();
    ArmorDataClass& armor = ggm->armorData;
    const auto partCount = static_cast<int32_t>(armor.armorLevels.size());
    // A damaged cursor restarts the cycle at the head rather than writing past the parts.
    const int32_t c = armor.CurrentUpgradedArmorType >= 0 && armor.CurrentUpgradedArmorType < partCount
                          ? armor.CurrentUpgradedArmorType
                          : 0;
    const auto part = static_cast<size_t>(c);
    armor.armorLevels[part] = SaturatingIncrement(armor.armorLevels[part]);
    armor.TotalArmorLevel = SaturatingIncrement(armor.TotalArmorLevel);
    armor.havingArmor[part] = true;
    // Runs after the level is raised and while c still names the part just upgraded.
    if (CharacterHub* character = CharacterHub::Instance(GetWorld())) character->UpdateShieldInfo(c);
    // The cursor wraps after the last part: with five parts, 3 moves on to 4 and 4 goes back to 0.
    armor.CurrentUpgradedArmorType = c + 1 < partCount ? c + 1 : 0;
    // Needs the new total and the moved cursor, and the tutorial test below compares the money
    // with this new price. Going from total 3 to 4 makes it 2000, so a player left with 1500 moves
    // on to the next stage.
    UpdateShieldUpgradePrice();
    ggm->SavePlayerData();
    ggm->SaveWeaponData();
    ggm->SaveArmorData();
    if (_upgradeShieldButton) StartRoutine(QuarnLibrary::PopScale(*_upgradeShieldButton, POP_TIME, true));
    // The armour step lasts while the money still buys the next part.
    if (HubTutorial* tour = HubTutorial::Running(GetWorld());
        tour && tour->CurrentTutorialState == HubTutorialStates::UpgradeArmor &&
        ggm->playerData.Money < _currentUpgradeShieldPrice)
        tour->GoToNextTutorialStage();
    if (SDK* sdk = SDK::Instance(GetWorld())) sdk->ArmorUpgradeEvent(armor.TotalArmorLevel);
    HubController::ClickFeedback(GetWorld());
}

void SkinShop::OpenSkinShopButtonClick() {
    if (!InCharacterView()) return;
    vt::World& world = GetWorld();
    // Leaving the Character state first makes InCharacterView false, so further taps on either
    // button are ignored while they slide out.
    if (HubController* hub = HubController::Instance(world)) hub->State = HubStates::CharacterSkin;
    if (CameraControl* camera = CameraControl::Instance(world))
        camera->SetCameraState(CameraStates::CharacterSkin);
    if (CharacterSkinsPanel* panel = CharacterSkinsPanel::Instance(world)) panel->ShowSkinPanel();
    HideOpenSkinShopButton();
    HideUpgradeShieldButton();
    if (CharacterHub* character = CharacterHub::Instance(world)) character->HideShieldInfo();
    if (_openSkinShopButton) StartRoutine(QuarnLibrary::PopScale(*_openSkinShopButton, POP_TIME, false));
    HubController::ClickFeedback(GetWorld());
}

}  // namespace game
