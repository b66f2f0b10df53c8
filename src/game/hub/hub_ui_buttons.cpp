// The hub menus' buttons: the play button's one-way door to the next level, the settings and offer
// buttons, and the steps back out of the shop views.
#include <string>

#include "game/hub/character_hub.h"
#include "game/hub/character_skins_panel.h"
#include "game/hub/hub_controller.h"
#include "game/hub/hub_tutorial.h"
#include "game/hub/hub_ui.h"
#include "game/hub/settings_ui.h"
#include "game/hub/skin_shop.h"
#include "game/hub/skins_panel.h"
#include "game/hub/starter_pack_offer.h"
#include "game/hub/weapon_shop.h"
#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/ui/level/level_end_screen.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace game {

namespace {
// Both are shorter than the 0.5 s of the button's own slide, so the caption runs ahead, the icon
// follows and the button itself leaves last.
constexpr float PLAY_CAPTION_TIME = 0.25f;
constexpr float PLAY_ICON_TIME = 0.35f;
}  // namespace

void HubUI::PopButton(const vt::Ref<vt::Transform>& button) {
    // An unassigned button is skipped. The routine runs alongside any slide of the same button,
    // since one works on scale and the other on position.
    if (button) StartRoutine(QuarnLibrary::PopScale(*button, BUTTON_POP_TIME, false));
}

void HubUI::PlayButtonClick() {
    if (IsPlayButtonClicked) return;
    // Set before any work and not cleared in this class, so a second press cannot start another
    // load or move the caption and icon twice.
    IsPlayButtonClicked = true;
    ShowBlackOut();
    HideLevelProgress();
    HideMoneyPanel();
    HideNavigationButtons();
    // Called directly instead of through HidePlayButton: this exit slides without popping and has
    // no switch-off.
    MovePart(PLAY, RIGHT, false, HIDE_UI_TIMER);
    if (_playButtonText)
        StartRoutine(QuarnLibrary::LocalLinearMovement(
            *_playButtonText, _playButtonText->LocalPosition() + RIGHT, PLAY_CAPTION_TIME));
    if (_playButtonIcon)
        StartRoutine(QuarnLibrary::LocalLinearMovement(
            *_playButtonIcon, _playButtonIcon->LocalPosition() + RIGHT, PLAY_ICON_TIME));
    vt::World& world = GetWorld();
    GlobalGameManager* ggm = GlobalGameManager::Instance(world);
    // A tour is passed only here, by the play button of its last step.
    if (HubTutorial* tour = HubTutorial::Running(world)) {
        // The step is checked before the flag is set, so leaving in mid-tour, for example at
        // UpgradePistol, marks nothing as passed. The save happens while the flags are fresh, and
        // the dimming is removed whether or not there is a manager to save to.
        if (ggm) {
            if (tour->CurrentTutorialState == HubTutorialStates::PlayButton)
                ggm->playerData.TutorialHubPassed1 = true;
            if (tour->CurrentTutorialState == HubTutorialStates::PlayButton2)
                ggm->playerData.TutorialHubPassed2 = true;
            ggm->SavePlayerData();
        }
        tour->HideTutorialStage();
    }
    // Without a manager there is neither a weapon nor a room and level to load, so the screen
    // still clears but no scene change is started.
    if (ggm) {
        ggm->progressData.CurrentWeaponType = static_cast<int32_t>(WeaponType::Pistol) + 1;
        // Every level starts with the favourite pistol, at its upgrade level.
        const GlobalGameManager::WeaponList& pistols = ggm->Templates(WeaponType::Pistol);
        size_t levelCount = 0;
        const int32_t* levels = ggm->UpgradeLevels(WeaponType::Pistol, levelCount);
        const int32_t model = ggm->weaponData.favouriteWeapons[static_cast<size_t>(WeaponType::Pistol)];
        // The favourite index comes from the save, so it is checked against the list, and an empty
        // slot is rejected too. If it fails, CurrentWeapon keeps its earlier value.
        if (model >= 0 && static_cast<size_t>(model) < pistols.size() &&
            pistols[static_cast<size_t>(model)]) {
            ggm->CurrentWeapon = pistols[static_cast<size_t>(model)];
            // The upgrade levels have a length of their own, so the index is checked a second
            // time. With three pistols but two stored levels, model 2 is still chosen but its
            // settings are not updated.
            if (levels && static_cast<size_t>(model) < levelCount)
                ggm->CurrentWeapon->UpdateWeaponSettings(levels[model]);
        }
        const LevelHolder* holder = LevelHolder::Instance(world);
        // Loading starts right away, while the panels are still moving out, and the handle is kept
        // so that LoadScene can let the scene activate 0.5 s later. The wait hides part of the
        // loading time behind the fade.
        asyncOperation = LevelEndScreen::StartLoading(
            world, holder ? holder->GetGameSceneName(ggm->Room, ggm->Level) : std::string());
        Invoke("LoadScene", LOAD_SCENE_DELAY);
    }
    HubController::ClickFeedback(world);
}

void HubUI::LoadScene() {
    // The handle stays null when no load was started, and the call then does nothing.
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

void HubUI::SettingButtonClick() {
    HubController* hub = HubController::Instance(GetWorld());
    // Settings open from the home view alone. The Settings state also blocks a second opening, and
    // it lasts until SettingsUI puts Home back after its closing slide. With no hub controller the
    // window opens without this check.
    if (hub && hub->State != HubStates::Home) return;
    if (hub) hub->State = HubStates::Settings;
    HideSettingButton();
    if (_settings) _settings->ShowSettings();
    PopButton(_settingsButton);
    HubController::ClickFeedback(GetWorld());
}

void HubUI::FirstOfferButtonClick() {
    if (StarterPackOffer* offer = StarterPackOffer::Instance(GetWorld())) offer->ShowStarterPackOffer();
    PopButton(_offerButton);
    // Waits out the 0.3 s pop, so the button finishes its bounce before it slides away.
    Invoke("HideFirstOfferButton", BUTTON_POP_TIME);
}

void HubUI::BackButtonClick() {
    HubController* hub = HubController::Instance(GetWorld());
    // Kept in a local because ReturnToHub hands over to the hub before the switch is done. A
    // missing hub counts as Home, which means the cases that use hub directly are reached only
    // when it exists.
    const HubStates state = hub ? hub->State : HubStates::Home;
    WeaponShop* weapons = WeaponShop::Instance(GetWorld());
    SkinShop* armour = SkinShop::Instance(GetWorld());
    CharacterHub* character = CharacterHub::Instance(GetWorld());
    switch (state) {
        case HubStates::WeaponList:
            ReturnToHub();
            if (weapons) {
                weapons->HideFavouriteButton();
                weapons->HideWeaponPricePanel();
                weapons->HideUpgradeButton();
                weapons->HideCustomizeButton();
            }
            HideLockPanel();
            HubController::ClickFeedback(GetWorld());
            break;
        case HubStates::Customize:
            // Goes back a single level, to the weapon stand and not to the hub, so the play button
            // stays hidden.
            hub->BackToWeaponStand();
            HubController::ClickFeedback(GetWorld());
            break;
        case HubStates::Character:
            if (armour) armour->CloseSkinShop();
            ReturnToHub();
            if (character) character->HideShieldInfo();
            // ReturnToHub does not touch the lock panel, so its callers here hide it themselves.
            HideLockPanel();
            HubController::ClickFeedback(GetWorld());
            break;
        case HubStates::CharacterSkin:
            if (CharacterSkinsPanel* skins = CharacterSkinsPanel::Instance(GetWorld()))
                skins->HideSkinPanel();
            if (armour) armour->OpenSkinShop();
            // Also a single level back: the skin panel gives way to the armour list, and setting
            // the state by hand avoids a full return to the hub.
            hub->State = HubStates::Character;  // the camera stays where it is
            if (character) character->ShowShieldInfo();
            HubController::ClickFeedback(GetWorld());
            break;
        // At Home and in Settings there is nothing to leave, so a press does no more than pop the
        // button and reach the tour check.
        default:
            break;
    }
    PopButton(_navigationBackButton);
    HubTutorial* tour = HubTutorial::Running(GetWorld());
    if (!tour || !hub) return;
    const HubTutorialStates step = tour->CurrentTutorialState;
    const int32_t model = hub->CurrentWeaponModel();
    // Models count from 0, so 1 is the second pistol and 0 with the Shotgun category is the first
    // shotgun. The step moves on only if the weapon the tour asked for is the one selected; the
    // character step has no such condition.
    if ((model == 1 && step == HubTutorialStates::BackButtonFromPistol) ||
        (model == 0 && hub->CurrentWeaponCategory == WeaponType::Shotgun &&
         step == HubTutorialStates::BackButtonFromShotguns) ||
        step == HubTutorialStates::BackButtonFromCharacter)
        tour->GoToNextTutorialStage();
}

void HubUI::GoToHubButtonClick() {
    PopButton(_navigationHomeButton);
    HideLockPanel();
    // Leaves straight for the hub from any depth: from Customize this skips the weapon stand that
    // the back button would stop at. It does not advance a tour.
    ReturnToHub();
    HubController::ClickFeedback(GetWorld());
}

void HubUI::ReturnToHub() {
    HubController* hub = HubController::Instance(GetWorld());
    // The state on entry decides which panels have to be cleared, so it is read once, before any
    // of the calls below.
    const HubStates state = hub ? hub->State : HubStates::Home;
    WeaponShop* weapons = WeaponShop::Instance(GetWorld());
    SkinShop* armour = SkinShop::Instance(GetWorld());
    if (state == HubStates::WeaponList || state == HubStates::Customize || state == HubStates::Character)
        ShowLevelProgress();
    ShowPlayButton();  // in every state
    if ((state == HubStates::WeaponList || state == HubStates::Customize) && weapons) {
        weapons->HideWeaponParametersPanel();
        weapons->DisableControlPanel();
        weapons->DisableRotatePanel();
        weapons->HideFavouriteButton();
        weapons->HideWeaponPricePanel();
        weapons->HideUpgradeButton();
        if (state == HubStates::WeaponList) weapons->HideCustomizeButton();
    }
    // Done before BackToHub, so the copy is taken from the weapon still on display. Leaving from
    // Customize hands nothing over.
    if (state == HubStates::WeaponList) GiveDisplayedWeaponToCharacter(*hub);
    if (state == HubStates::Customize)
        if (SkinsPanel* skins = SkinsPanel::Instance(GetWorld())) skins->HideSkinPanel();
    if ((state == HubStates::Character || state == HubStates::CharacterSkin) && armour)
        armour->CloseSkinShop();
    if (state == HubStates::Character)
        if (CharacterHub* character = CharacterHub::Instance(GetWorld())) character->HideShieldInfo();
    if (state == HubStates::CharacterSkin)
        if (CharacterSkinsPanel* skins = CharacterSkinsPanel::Instance(GetWorld())) skins->HideSkinPanel();
    HideNavigationButtons();
    // Comes last, after this class has put away the panels of the view being left.
    if (hub) hub->BackToHub();
}

// The character holds a copy of the model last on display, the one the player walks into the next level
// with when it is the favourite.
void HubUI::GiveDisplayedWeaponToCharacter(const HubController& hub) {
    CharacterHub* character = CharacterHub::Instance(GetWorld());
    const vt::GameObject* shown = hub.CurrentWeapon.Get();
    // Both ends are checked before the copy is made, so no weapon is created that nobody would
    // take. Copying leaves the displayed object to the hub.
    if (!character || !shown) return;
    if (Weapon* copy = GetWorld().Instantiate(*shown).GetComponent<Weapon>())
        character->SetWeaponToPlayer(*copy, hub.CurrentWeaponCategory, hub.CurrentWeaponModel());
}

}  // namespace game
