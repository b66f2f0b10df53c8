// The hub menus' buttons: the play button's one-way door to the next level, the settings and offer
// buttons, and the steps back out of the shop views.
#include <string>

#include "game/hub/hub_ui.h"
#include "game/hub/settings_ui.h"
#include "game/hub/starter_pack_offer.h"
#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/ui/level/level_end_screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace game {

namespace {
constexpr float PLAY_CAPTION_TIME = 0.25f;
constexpr float PLAY_ICON_TIME = 0.35f;
}  // namespace

void HubUI::PopButton(const vt::Ref<vt::Transform>& button) {
    if (button) StartRoutine(QuarnLibrary::PopScale(*button, BUTTON_POP_TIME, false));
}

void HubUI::PlayButtonClick() {
    if (IsPlayButtonClicked) return;
    IsPlayButtonClicked = true;
    ShowBlackOut();
    HideLevelProgress();
    HideMoneyPanel();
    HideNavigationButtons();
    MovePart(PLAY, RIGHT, false, HIDE_UI_TIMER);
    if (_playButtonText)
        StartRoutine(QuarnLibrary::LocalLinearMovement(
            *_playButtonText, _playButtonText->LocalPosition() + RIGHT, PLAY_CAPTION_TIME));
    if (_playButtonIcon)
        StartRoutine(QuarnLibrary::LocalLinearMovement(
            *_playButtonIcon, _playButtonIcon->LocalPosition() + RIGHT, PLAY_ICON_TIME));
    vt::World& world = GetWorld();
    GlobalGameManager* ggm = GlobalGameManager::Instance(world);
    // While the hub tutorial is active (HubTutorial, to come): in step PlayButton TutorialHubPassed1 = true,
    // in PlayButton2 TutorialHubPassed2 = true; SavePlayerData(); HubTutorial::HideTutorialStage().
    if (ggm) {
        ggm->progressData.CurrentWeaponType = static_cast<int32_t>(WeaponType::Pistol) + 1;
        // Every level starts with the favourite pistol, at its upgrade level.
        const GlobalGameManager::WeaponList& pistols = ggm->Templates(WeaponType::Pistol);
        size_t levelCount = 0;
        const int32_t* levels = ggm->UpgradeLevels(WeaponType::Pistol, levelCount);
        const int32_t model = ggm->weaponData.favouriteWeapons[static_cast<size_t>(WeaponType::Pistol)];
        if (model >= 0 && static_cast<size_t>(model) < pistols.size() &&
            pistols[static_cast<size_t>(model)]) {
            ggm->CurrentWeapon = pistols[static_cast<size_t>(model)];
            if (levels && static_cast<size_t>(model) < levelCount)
                ggm->CurrentWeapon->UpdateWeaponSettings(levels[model]);
        }
        const LevelHolder* holder = LevelHolder::Instance(world);
        asyncOperation = LevelEndScreen::StartLoading(
            world, holder ? holder->GetGameSceneName(ggm->Room, ggm->Level) : std::string());
        Invoke("LoadScene", LOAD_SCENE_DELAY);
    }
    ClickFeedback(world);
}

void HubUI::LoadScene() {
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

void HubUI::SettingButtonClick() {
    // Only in Home: return unless HubController::Instance(world)->State == HubStates::Home, then set it to
    // HubStates::Settings (HubController, to come).
    HideSettingButton();
    if (_settings) _settings->ShowSettings();
    PopButton(_settingsButton);
    ClickFeedback(GetWorld());
}

void HubUI::FirstOfferButtonClick() {
    if (StarterPackOffer* offer = StarterPackOffer::Instance(GetWorld())) offer->ShowStarterPackOffer();
    PopButton(_offerButton);
    Invoke("HideFirstOfferButton", BUTTON_POP_TIME);
}

void HubUI::BackButtonClick() {
    // By HubController::Instance(world)->State (HubController, WeaponShop, SkinShop, CharacterHub,
    // CharacterSkinsPanel, to come), each with ClickFeedback: WeaponList → ReturnToHub(), WeaponShop's
    // HideFavouriteButton/HideWeaponPricePanel/HideUpgradeButton/HideCustomizeButton, HideLockPanel();
    // Customize → HubController::BackToWeaponStand(); Character → SkinShop::CloseSkinShop(), ReturnToHub(),
    // CharacterHub::HideShieldInfo(), HideLockPanel(); CharacterSkin → CharacterSkinsPanel::HideSkinPanel(),
    // SkinShop::OpenSkinShop(), State = Character, CharacterHub::ShowShieldInfo(); Home, Settings → nothing.
    PopButton(_navigationBackButton);
    // HubTutorial::GoToNextTutorialStage() in steps BackButtonFromPistol / BackButtonFromShotguns /
    // BackButtonFromCharacter (HubTutorial, to come).
}

void HubUI::GoToHubButtonClick() {
    PopButton(_navigationHomeButton);
    HideLockPanel();
    ReturnToHub();
    ClickFeedback(GetWorld());
}

void HubUI::ReturnToHub() {
    // By HubController::Instance(world)->State (HubController, WeaponShop, SkinShop, CharacterHub,
    // SkinsPanel, CharacterSkinsPanel, to come): WeaponList, Customize, Character → the level panel slides
    // home (0.5 s); then each state's WeaponShop/SkinShop/CharacterHub/skin panel hides, and in WeaponList
    // CharacterHub::SetWeaponToPlayer(copy of CurrentWeapon, CurrentWeaponCategory, CurrentWeaponModel).
    ShowPlayButton();  // in every state
    HideNavigationButtons();
    // HubController::Instance(world)->BackToHub() (HubController, to come).
}

}  // namespace game
