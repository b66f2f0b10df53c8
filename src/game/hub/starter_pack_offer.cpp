/*
 * Runs a modal offer window in the hub and grants its contents once. ShowStarterPackOffer slides
 * the panel in and puts the hub in its Settings state; buying and dismissing both end in
 * CloseOfferWindow, which slides the panel out and, after a delay, has ChangeStateToHome release
 * the hub. FirstOfferBuyed in the progress record ties the steps together: it keeps the window
 * from opening, refuses a second grant and decides whether the hub's offer button stays. Awake has
 * to run first, since both slides are measured from the panel position it records.
 */
#include "game/hub/starter_pack_offer.h"

#include "game/hub/hub_controller.h"
#include "game/hub/hub_ui.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/level_up.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

namespace game {

VT_REFLECT(StarterPackOffer) {
    type.Field("_blackBackground", &StarterPackOffer::_blackBackground)
        .Field("_offerPanel", &StarterPackOffer::_offerPanel)
        .Field("_itemsAnimators", &StarterPackOffer::_itemsAnimators)
        .Method("ShowStarterPackOffer", &StarterPackOffer::ShowStarterPackOffer)
        .Method("BuyOfferButton", &StarterPackOffer::BuyOfferButton)
        .Method("GetStarterPackBonus", &StarterPackOffer::GetStarterPackBonus)
        .Method("CloseOfferButton", &StarterPackOffer::CloseOfferButton)
        .Method("CloseOfferWindow", &StarterPackOffer::CloseOfferWindow)
        .Method("ChangeStateToHome", &StarterPackOffer::ChangeStateToHome);
}

namespace {
constexpr vt::Vec3 DOWN{0, -StarterPackOffer::HIDE_UI_DISTANCE, 0};
constexpr float BACKGROUND_ALPHA = 0.5f;
constexpr float SHOW_TIME = 0.5f;
}  // namespace

void StarterPackOffer::Awake() {
    GetWorld().RegisterInstance(*this);
    if (_offerPanel) {
        // The resting place is read before the move; read afterwards it would be 2000 units too
        // low, and the window would open there.
        _offerPanelPos = _offerPanel->LocalPosition();
        _offerPanel->SetLocalPosition(_offerPanelPos + DOWN);
    }
}

void StarterPackOffer::ShowStarterPackOffer() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (ggm && ggm->progressData.FirstOfferBuyed) return;
    if (_blackBackground) {
        // Made transparent before it is enabled, so the fade to half black does not begin with a
        // flash of the last colour.
        _blackBackground->color = vt::Color{0, 0, 0, 0};
        _blackBackground->SetEnabled(true);
        StartRoutine(QuarnLibrary::ImageAlpha(*_blackBackground, BACKGROUND_ALPHA, SHOW_TIME));
    }
    if (_offerPanel) {
        _offerPanel->GetGameObject().SetActive(true);
        StartRoutine(QuarnLibrary::LocalSmoothMovementPoping(*_offerPanel, _offerPanelPos, SHOW_TIME));
    }
    // Starts are spaced by slot index: 0, 0.3 and 0.6 seconds for the first three. An empty slot
    // is skipped but keeps its share of the delay.
    for (size_t i = 0; i < _itemsAnimators.size(); ++i) {
        if (vt::Animator* item = _itemsAnimators[i].Get())
            StartRoutine(QuarnLibrary::WorkingAnimator(item->GetGameObject(),
                                                       static_cast<float>(i) * ITEM_ANIMATION_STEP, true));
    }
    // Blocks the stand, the character and the settings button while the window is open.
    if (HubController* hub = HubController::Instance(GetWorld())) hub->State = HubStates::Settings;
}

void StarterPackOffer::BuyOfferButton() {
    GetStarterPackBonus();
}

void StarterPackOffer::GetStarterPackBonus() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // Without the records there is nothing to grant to; the taken flag guards a second grant.
    if (!ggm || ggm->progressData.FirstOfferBuyed) return;
    // Set before CloseOfferWindow is called, because that method reads the flag to choose between
    // hiding the offer button and showing it again.
    ggm->progressData.FirstOfferBuyed = true;
    ggm->weaponData.havingMachines[0] = true;
    PlayerDataClass& player = ggm->playerData;
    player.Money = SaturatingAdd(player.Money, MONEY_BONUS);
    const size_t lastSkin = player.HavingSkins.size() - 1;
    player.HavingSkins[lastSkin] = true;
    player.CurrentSkinNumber = static_cast<int32_t>(lastSkin);
    if (HubUI* hub = HubUI::Instance(GetWorld())) hub->UpdateMoney(true);
    ggm->SaveWeaponData();
    ggm->SavePlayerData();
    ggm->SaveProgressData();
    CloseOfferWindow();
    if (SDK* sdk = SDK::Instance(GetWorld())) sdk->GetStarterPackEvent("success");
}

void StarterPackOffer::CloseOfferButton() {
    CloseOfferWindow();
    if (SDK* sdk = SDK::Instance(GetWorld())) sdk->GetStarterPackEvent("cancelled");
}

void StarterPackOffer::CloseOfferWindow() {
    if (_blackBackground) {
        // The fade and the slide take 0.3 seconds and the switch-off comes at 0.4, so neither is
        // cut short.
        StartRoutine(QuarnLibrary::ImageAlpha(*_blackBackground, 0, CLOSE_TIME));
        StartRoutine(QuarnLibrary::DisableImage(*_blackBackground, CLOSED_DELAY));
    }
    if (_offerPanel) {
        StartRoutine(
            QuarnLibrary::LocalSmoothMovementPoping(*_offerPanel, _offerPanelPos + DOWN, CLOSE_TIME));
        StartRoutine(QuarnLibrary::Deactivate(_offerPanel->GetGameObject(), CLOSED_DELAY));
    }
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // Saved with the next save of the progress record.
    if (ggm) ggm->progressData.FirstOfferClosed = true;
    if (HubUI* hub = HubUI::Instance(GetWorld())) {
        if (ggm && ggm->progressData.FirstOfferBuyed)
            hub->HideFirstOfferButton();
        else
            hub->ShowFirstOfferButton();
    }
    // The hub stays in Settings until the window is gone. The method is named by a string, so a
    // rename must reach this call and the table at the top.
    Invoke("ChangeStateToHome", CLOSED_DELAY);
}

void StarterPackOffer::ChangeStateToHome() {
    if (HubController* hub = HubController::Instance(GetWorld())) hub->State = HubStates::Home;
}

}  // namespace game
