// The weapon shop's buttons: buy, upgrade, favourite and customise, sliding in and out of view.

#include "game/hub/weapon_shop.h"

#include "game/hub/hub_controller.h"
#include "game/hub/hub_tutorial.h"
#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "game/state/truncate_to_int32.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr float BUTTON_SHOW_TIME = 0.5f;
constexpr float BUTTON_HIDE_TIME = 0.25f;
// Slightly longer than BUTTON_HIDE_TIME, so a button finishes its slide before it is deactivated.
constexpr float BUTTON_DEACTIVATE_DELAY = 0.275f;
constexpr float CLICK_POP_TIME = 0.3f;
constexpr float SHAKE_TIME = 0.4f;

}  // namespace

// --- buttons ---

void WeaponShop::ShowButton(const vt::Ref<vt::Transform>& button, vt::Vec3 home, vt::RoutineHandle& move) {
    vt::Transform* t = button.Get();
    if (!t) return;
    t->GetGameObject().SetActive(true);
    // Each button has one handle for its slide. Stopping the old routine before storing the new
    // one keeps two slides from pulling the button to different places.
    StopRoutine(move);
    move = StartRoutine(QuarnLibrary::LocalSmoothMovementPoping(*t, home, BUTTON_SHOW_TIME));
}

void WeaponShop::HideButton(const vt::Ref<vt::Transform>& button, vt::Vec3 away, vt::RoutineHandle& move,
                            vt::RoutineHandle& activate) {
    vt::Transform* t = button.Get();
    if (!t) return;
    StopRoutine(move);
    // `away` is a full position, not an offset, so hiding a button twice leaves it in the same
    // place.
    move = StartRoutine(QuarnLibrary::LocalSmoothMovement(*t, away, BUTTON_HIDE_TIME));
    // Hiding again restarts the wait: the `activate` handle holds the delayed Deactivate, and the
    // earlier one is dropped.
    StopRoutine(activate);
    activate = StartRoutine(QuarnLibrary::Deactivate(t->GetGameObject(), BUTTON_DEACTIVATE_DELAY));
}

// A button coming on screen shows its price at once; one already home counts from the last price.
void WeaponShop::ShowPrice(const vt::Ref<vt::Transform>& button, vt::Vec3 home, vt::RoutineHandle& move,
                           const vt::Ref<vt::Text>& label, int32_t& last, int32_t price) {
    vt::Transform* t = button.Get();
    if (!t) return;
    t->GetGameObject().SetActive(true);
    StopRoutine(move);
    vt::Text* text = label.Get();
    // Position alone tells the two cases apart, so a button still on its way in counts as not
    // home: it gets the new price at once and a fresh slide. A button at home that last showed 500
    // and is now given 800 counts from 500 to 800.
    if (t->LocalPosition() != home) {
        move = StartRoutine(QuarnLibrary::LocalSmoothMovementPoping(*t, home, BUTTON_SHOW_TIME));
        if (text) text->text = std::to_string(price) + "$";
    } else if (text) {
        StartRoutine(QuarnLibrary::ChangeNumberSmooth(text->GetGameObject(), static_cast<float>(last),
                                                      static_cast<float>(price), 10, "$"));
    }
    // Updated last, because the count above starts from the old value, and in both cases, so that
    // the next count begins at the price now on show.
    last = price;
}

void WeaponShop::ShowWeaponPricePanel(float price) {
    ShowPrice(_buyWeaponButton, _buyWeaponButtonPos, _buyButtonCoroutine, _weaponPriceText,
              _lastPriceOnBuyButton, TruncateToInt32(price));
}

void WeaponShop::HideWeaponPricePanel() {
    // Home minus UP is the very place where Start parked the button. The next ShowPrice therefore
    // finds it away from home and slides it in again.
    HideButton(_buyWeaponButton, _buyWeaponButtonPos - UP, _buyButtonCoroutine, _buyButtonActivateCoroutine);
}

void WeaponShop::ShowUpgradeButton(int level, int price) {
    if (vt::Text* text = _upgradeButtonLevelText.Get()) text->text = "UPGRADE #" + std::to_string(level);
    ShowPrice(_upgradeButton, _upgradeButtonPos, _upgradeButtonCoroutine, _upgradeButtonPriceText,
              _lastPriceOnUpgradeButton, price);
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // The mark appears only when the money falls short: at a price of 500 it shows with 499 and
    // not with 500. Without a manager it stays hidden.
    if (vt::GameObject* mark = _upgradeButtonAdsMark.Get())
        mark->SetActive(ggm && ggm->playerData.Money < price);
}

void WeaponShop::HideUpgradeButton() {
    HideButton(_upgradeButton, _upgradeButtonPos - UP, _upgradeButtonCoroutine,
               _upgradeButtonActivateCoroutine);
}

void WeaponShop::ShowFavouriteButton(bool fav) {
    // The icon is set before the early return below, so a button already on screen changes its
    // sprite without popping in again.
    if (vt::Image* icon = _favouriteButtonIcon.Get())
        icon->sprite = fav ? _favouriteSprite : _unfavouriteSprite;
    vt::Transform* t = _favouriteButton.Get();
    if (!t || t->GetGameObject().ActiveSelf()) return;
    t->GetGameObject().SetActive(true);
    StopRoutine(_favouriteButtonCoroutine);
    _favouriteButtonCoroutine = StartRoutine(QuarnLibrary::PopScaleFromZero(*t, CLICK_POP_TIME));
}

void WeaponShop::HideFavouriteButton() {
    vt::Transform* t = _favouriteButton.Get();
    if (!t) return;
    StartRoutine(QuarnLibrary::PopScaleToZero(*t, POP_TIME));
    // The deactivation does more than hide: ShowFavouriteButton returns early while the object is
    // active, so without it the button would not pop back. It comes 0.05 seconds after the shrink
    // ends.
    StartRoutine(QuarnLibrary::Deactivate(t->GetGameObject(), BUTTON_HIDE_TIME));
}

void WeaponShop::ShowCustomizeButton() {
    // A tour keeps the skins out of its way.
    if (HubTutorial::Running(GetWorld())) return;
    ShowButton(_customizeButton, _customizeButtonPos, _skinButtonCoroutine);
}

void WeaponShop::HideCustomizeButton() {
    HideButton(_customizeButton, _customizeButtonPos + RIGHT, _skinButtonCoroutine,
               _skinButtonActivateCoroutine);
}

void WeaponShop::BuyWeaponClick() {
    HubController* hub = HubController::Instance(GetWorld());
    vt::Transform* button = _buyWeaponButton.Get();
    if (!hub) return;
    // A refused purchase only shakes the button; the price stays up, and neither the tour nor the
    // click feedback is reached.
    if (!hub->BuyCurrentWeapon()) {
        if (button) StartRoutine(QuarnLibrary::NegativeButtonReaction(*button, SHAKE_TIME, true, 0));
        return;
    }
    if (button) StartRoutine(QuarnLibrary::PopScale(*button, CLICK_POP_TIME, false));
    HideWeaponPricePanel();
    if (HubTutorial* tour = HubTutorial::Running(GetWorld())) {
        // A tour hears of the purchase only for model 1, and the favourite and customise buttons
        // are not brought up while it runs. Outside a tour the new weapon starts with the
        // unfavourite sprite.
        if (hub->CurrentWeaponModel() == 1) tour->BuyPistol();
    } else {
        ShowFavouriteButton(false);
        ShowCustomizeButton();
    }
    HubController::ClickFeedback(GetWorld());
}

void WeaponShop::UpgradeWeaponButtonClick() {
    HubController* hub = HubController::Instance(GetWorld());
    vt::Transform* button = _upgradeButton.Get();
    // Slide, shake and pop share this handle, so each replaces the one before it and the button is
    // never driven by two at once.
    StopRoutine(_upgradeButtonCoroutine);
    if (!hub) return;
    if (!hub->UpgradeCurrentWeapon()) {
        if (button)
            _upgradeButtonCoroutine =
                StartRoutine(QuarnLibrary::NegativeButtonReaction(*button, SHAKE_TIME, true, 0));
        return;
    }
    if (button) _upgradeButtonCoroutine = StartRoutine(QuarnLibrary::PopScale(*button, CLICK_POP_TIME, true));
    if (HubTutorial* tour = HubTutorial::Running(GetWorld())) {
        // Read after the upgrade has gone through, so the money test below sees what is left. The
        // pistol branch accepts any step up to UpgradePistol, while the shotgun branch needs its
        // exact step.
        const HubTutorialStates step = tour->CurrentTutorialState;
        const int32_t model = hub->CurrentWeaponModel();
        // The pistol step lasts while the money still buys the next upgrade.
        if (model == 1 && step <= HubTutorialStates::UpgradePistol && !hub->IsEnoughMoneyToNextUpgrade())
            tour->UpgradePistol();
        else if (model == 0 && hub->CurrentWeaponCategory == WeaponType::Shotgun &&
                 step == HubTutorialStates::UpgradeShotgun)
            tour->UpgradeShotgun();
    }
    HubController::ClickFeedback(GetWorld());
}

void WeaponShop::FavouriteButtonClick() {
    HubController* hub = HubController::Instance(GetWorld());
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!hub || !ggm) return;
    const auto category = static_cast<size_t>(hub->CurrentWeaponCategory);
    // The cast to size_t turns a negative category into a huge number, so this one test rejects
    // values on both sides of the range.
    if (category >= ggm->weaponData.favouriteWeapons.size()) return;
    // There is one slot per category, so the new choice replaces the earlier favourite of that
    // category.
    ggm->weaponData.favouriteWeapons[category] = hub->CurrentWeaponModel();
    if (vt::Image* icon = _favouriteButtonIcon.Get()) icon->sprite = _favouriteSprite;
    ggm->SaveWeaponData();
    StopRoutine(_favouriteButtonCoroutine);
    if (vt::Transform* t = _favouriteButton.Get())
        _favouriteButtonCoroutine = StartRoutine(QuarnLibrary::PopScale(*t, POP_TIME, true));
    // The tour is told only for model 1, and only while its step is Favourite or an earlier one; a
    // later click still saves the choice but does not move the tour.
    if (HubTutorial* tour = HubTutorial::Running(GetWorld());
        tour && hub->CurrentWeaponModel() == 1 && tour->CurrentTutorialState <= HubTutorialStates::Favourite)
        tour->FavouritePistol();
    HubController::ClickFeedback(GetWorld());
}

}  // namespace game
