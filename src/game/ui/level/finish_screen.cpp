/*
 * Shows the rewards of a finished level and pays them out on the way to the hub. InitFinishPanel
 * opens the screen, and the player then leaves by GoToHubClick with the plain reward or by
 * GetX2Reward with twice as much. Both add the money first and end in GoToHub, which moves the
 * game on to the next level, saves, and starts the hub loading. LoadScene lets the hub in after a
 * delay.
 */
#include "game/ui/level/finish_screen.h"

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_ui.h"
#include "game/ui/level/level_up.h"
#include "game/ui/level/new_items_panel.h"
#include "game/ui/level/screen_parts.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/storage/save_stores.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(FinishScreen) {
    type.Field("_getX2Button", &FinishScreen::_getX2Button)
        .Field("_x2RewardText", &FinishScreen::_x2RewardText)
        .Field("_homeButton", &FinishScreen::_homeButton)
        .Method("GetX2Click", &FinishScreen::GetX2Click)
        .Method("GoToHubClick", &FinishScreen::GoToHubClick)
        .Method("GetX2Reward", &FinishScreen::GetX2Reward)
        .Method("LoadScene", &FinishScreen::LoadScene);
}

void FinishScreen::Awake() {
    GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst);
    LevelEndScreen::Awake();
    // The kept positions are the shown places: ShowExitButtons slides the buttons to them, and
    // HideFinishPanel to the same places plus PARK_DOWN.
    _getX2ButtonPos = ParkPart(_getX2Button, PARK_DOWN);
    _homeButtonPos = ParkPart(_homeButton, PARK_DOWN);
}

void FinishScreen::InitFinishPanel(RoomRewards rewards) {
    SlidePart(*this, _moneyPanel, _moneyPanelPos, 0.5f);
    Open(rewards, BACKGROUND_ALPHA, LEVEL_WINDOW_DELAY);
    // The label is made from _moneyReward, so it is written only after Open has been given the
    // rewards.
    SetText(_x2RewardText, X2RewardLabel(_moneyReward));
}

bool FinishScreen::IsActive() const {
    // The background's enabled flag is the only record of the screen being open; without a
    // background the answer is false.
    return _blackBackground && _blackBackground->Enabled();
}

void FinishScreen::ShowPanels() {
    ShowFinishPanel();
    ShowExitButtons();
}

void FinishScreen::ShowFinishPanel() {
    ShowCommonPanels();
    // The buttons are switched on while still parked out of view; ShowExitButtons then slides them
    // in.
    SetPartActive(_getX2Button, true);
    SetPartActive(_homeButton, true);
}

void FinishScreen::ShowExitButtons() {
    SlidePart(*this, _getX2Button, _getX2ButtonPos, 0.3f);
    SlidePart(*this, _homeButton, _homeButtonPos, 0.3f);
}

void FinishScreen::HideFinishPanel(bool hideBlack) {
    if (hideBlack && _blackBackground)
        StartRoutine(
            QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackBackground, 0, 0.6f, BLACK_HIDE_TIME, 0));
    HideCommonPanels();
    SlidePart(*this, _getX2Button, _getX2ButtonPos + PARK_DOWN, HIDE_TIME);
    SlidePart(*this, _homeButton, _homeButtonPos + PARK_DOWN, HIDE_TIME);
    // The new items panel goes at once, while the other parts slide away.
    if (_newItemsPanel) _newItemsPanel->GetGameObject().SetActive(false);
}

void FinishScreen::GetX2Click() {
    SDK* sdk = SDK::Instance(GetWorld());
    // Nothing is paid here. The click only asks for the video, and the money waits for
    // GetX2Reward.
    if (!sdk || !sdk->TryToShowRewardedVideo(RewardedTypes::FinishX2Reward)) ShowAdNotReady();
}

void FinishScreen::GoToHubClick() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // The game state is checked first, so leaving does not begin when there is nothing to pay
    // into. A refused BeginLeaving returns before the reward is added.
    if (!ggm || !BeginLeaving()) return;
    ggm->playerData.Money = SaturatingAdd(ggm->playerData.Money, _moneyReward);
    if (SDK* sdk = SDK::Instance(GetWorld()); sdk && ggm->playerData.TutorialHubPassed1)
        sdk->TryToShowInterstitial(InterstitialTypes::Finish);
    GoToHub();
}

void FinishScreen::GetX2Reward() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm || !BeginLeaving()) return;
    // With a reward of 120 and a balance of 500 this gives 740. No interstitial is asked for on
    // this way out.
    ggm->playerData.Money = SaturatingAdd(ggm->playerData.Money, SaturatingAdd(_moneyReward, _moneyReward));
    GoToHub();
}

void FinishScreen::GoToHub() {
    // Dereferenced without a check because both callers have already made sure the instance
    // exists.
    GlobalGameManager& ggm = *GlobalGameManager::Instance(GetWorld());
    HideFinishPanel(true);
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->ShowBlackOut();
    if (GameManager* room = GameManager::Instance(GetWorld())) room->ButtonClickSound();
    asyncOperation = StartLoading(GetWorld(), "Hub");
    ggm.playerData.TutorialFirstLevelsPassed = true;
    ggm.progressData.CurrentWeaponType = 1;
    ggm.progressData.NoLoseRowCounter = SaturatingAdd(ggm.progressData.NoLoseRowCounter, 1);
    // Leaving room 5 of level 4 sets level 5, room 1. The level is raised before it is written to
    // the store, so the stored number is the new one.
    ggm.Level = SaturatingAdd(ggm.Level, 1);
    ggm.Room = 1;
    vt::IntStore& ints = GetWorld().System<vt::SaveStores>().Ints();
    ints.SetInt("Room", 1);
    ints.SetInt("Level", ggm.Level);
    SaveRunEnd(ggm, _expLeft);
    Invoke("LoadScene", LOAD_SCENE_DELAY);
}

void FinishScreen::LoadScene() {
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace game
