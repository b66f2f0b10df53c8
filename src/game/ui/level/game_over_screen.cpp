/*
 * Offers three ways on after a death and saves the run for two of them. RevivePlayer hides the
 * screen and hands back to the room, while RestartClick and HubClick go through BeginLeaving,
 * Leave and SaveDataBeforeReload before their scene starts to load. LoadScene then counts the run
 * and lets that scene in after LOAD_SCENE_DELAY. The static functions work on the world they are
 * given and need no screen object.
 */
#include "game/ui/level/game_over_screen.h"

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/ui/level/game_ui.h"
#include "game/ui/level/level_up.h"
#include "game/ui/level/new_items_panel.h"
#include "game/ui/level/screen_parts.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(GameOverScreen) {
    type.Field("_continueButton", &GameOverScreen::_continueButton)
        .Field("_restartButton", &GameOverScreen::_restartButton)
        .Field("_hubButton", &GameOverScreen::_hubButton)
        .Method("ContinueClick", &GameOverScreen::ContinueClick)
        .Method("RestartClick", &GameOverScreen::RestartClick)
        .Method("HubClick", &GameOverScreen::HubClick)
        .Method("RevivePlayer", &GameOverScreen::RevivePlayer)
        .Method("LoadScene", &GameOverScreen::LoadScene);
}

namespace {

// Gives the panel's transform in the form ParkPart and SlidePart take, so the panel moves like the
// buttons. An empty panel gives an empty reference.
vt::Ref<vt::Transform> PanelTransform(const vt::Ref<NewItemsPanel>& panel) {
    return panel ? vt::Ref<vt::Transform>(&panel->GetTransform()) : vt::Ref<vt::Transform>();
}

}  // namespace

void GameOverScreen::Awake() {
    GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst);
    LevelEndScreen::Awake();
    // Each kept position is the shown place; the hidden one is the same place plus PARK_DOWN.
    _continueButtonPos = ParkPart(_continueButton, PARK_DOWN);
    _restartButtonPos = ParkPart(_restartButton, PARK_DOWN);
    _hubButtonPos = ParkPart(_hubButton, PARK_DOWN);
    _newItemsPanelPos = ParkPart(PanelTransform(_newItemsPanel), PARK_DOWN);
}

void GameOverScreen::InitGameOverPanel(RoomRewards rewards) {
    Open(rewards, BACKGROUND_ALPHA, LEVEL_WINDOW_DELAY);
}

void GameOverScreen::ShowPanels() {
    ShowGameOverPanel();
    ShowExitButtons();
}

void GameOverScreen::ShowGameOverPanel() {
    ShowCommonPanels();
    // The slide times grow from 0.4 to 0.7 seconds across this method and ShowExitButtons, so the
    // parts arrive one after another: panel, continue, restart, hub.
    SlidePart(*this, PanelTransform(_newItemsPanel), _newItemsPanelPos, 0.4f);
    SlidePart(*this, _continueButton, _continueButtonPos, 0.5f);
    SetPartActive(_continueButton, true);
    // Restart and hub are switched on here but stay parked until ShowExitButtons moves them.
    SetPartActive(_restartButton, true);
    SetPartActive(_hubButton, true);
}

void GameOverScreen::ShowExitButtons() {
    SlidePart(*this, _restartButton, _restartButtonPos, 0.6f);
    // Before the second hub tour the hub button stays parked; the back key still leaves for the hub.
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (ggm && ggm->playerData.TutorialHubPassed2) SlidePart(*this, _hubButton, _hubButtonPos, 0.7f);
}

void GameOverScreen::HideGameOverPanel(bool hideBlack) {
    if (hideBlack && _blackBackground) {
        StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackBackground, 0, 0, BLACK_HIDE_TIME, 0));
        // Given the same time as the alpha routine, so the image is switched off as that one ends.
        StartRoutine(QuarnLibrary::DisableImage(*_blackBackground, BLACK_HIDE_TIME));
    }
    HideCommonPanels();
    SlidePart(*this, _continueButton, _continueButtonPos + PARK_DOWN, HIDE_TIME);
    SlidePart(*this, _restartButton, _restartButtonPos + PARK_DOWN, HIDE_TIME);
    SlidePart(*this, _hubButton, _hubButtonPos + PARK_DOWN, HIDE_TIME);
    SlidePart(*this, PanelTransform(_newItemsPanel), _newItemsPanelPos + PARK_DOWN, HIDE_TIME);
}

void GameOverScreen::SaveDataBeforeReload(vt::World& world, int32_t moneyReward,
                                          std::optional<int32_t> experienceLeft) {
    GlobalGameManager* ggm = GlobalGameManager::Instance(world);
    if (!ggm) return;
    // The stored type is the weapon's type value plus one, so a type of 2 is kept as 3. Without a
    // LastWeapon both the current weapon and its stored type stay as they are.
    if (ggm->LastWeapon) {
        ggm->CurrentWeapon = ggm->LastWeapon;
        ggm->progressData.CurrentWeaponType = static_cast<int32_t>(ggm->LastWeapon->Type) + 1;
    }
    ggm->playerData.Money = SaturatingAdd(ggm->playerData.Money, moneyReward);
    // Must come before SaveRunEnd, like the money above, so that the save sees the new values.
    // FinishScreen raises this counter by one for each finished level.
    ggm->progressData.NoLoseRowCounter = 0;
    SaveRunEnd(*ggm, experienceLeft);
}

std::shared_ptr<vt::SceneLoad> GameOverScreen::SaveAndLoadHub(vt::World& world, int32_t moneyReward,
                                                              std::optional<int32_t> experienceLeft) {
    // Checked before anything else, so the hub never starts loading for a run that could not be
    // saved.
    if (!GlobalGameManager::Instance(world)) return nullptr;
    SaveDataBeforeReload(world, moneyReward, experienceLeft);
    return StartLoading(world, "Hub");
}

void GameOverScreen::ContinueClick() {
    if (GameManager* room = GameManager::Instance(GetWorld())) room->ButtonClickSound();
    SDK* sdk = SDK::Instance(GetWorld());
    // The screen stays open while the video is asked for; only RevivePlayer closes it.
    if (!sdk || !sdk->TryToShowRewardedVideo(RewardedTypes::Revive)) ShowAdNotReady();
}

void GameOverScreen::RevivePlayer() {
    HideGameOverPanel(true);
    if (GameManager* room = GameManager::Instance(GetWorld())) room->RevivePlayer();
}

void GameOverScreen::Leave() {
    // Expects BeginLeaving to have succeeded already, and saves nothing itself: both callers do
    // that next.
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->ShowBlackOut();
    if (GameManager* room = GameManager::Instance(GetWorld())) room->ButtonClickSound();
    HideGameOverPanel(true);
}

void GameOverScreen::RestartClick() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // A refused BeginLeaving returns here, before the reward is added, so a repeated click that it
    // turns down cannot pay twice.
    if (!ggm || !BeginLeaving()) return;
    Leave();
    SaveDataBeforeReload(GetWorld(), _moneyReward, _expLeft);
    // The same room again; without a scene holder, this very scene.
    std::string scene = GetWorld().ActiveSceneName();
    if (const LevelHolder* holder = LevelHolder::Instance(GetWorld())) {
        // Room and Level are not changed by the save, so a death in room 3 of level 2 asks for
        // room 3 of level 2 again. Until the first levels are passed, the tutorial scene of that
        // room is taken instead, with no interstitial.
        if (ggm->playerData.TutorialFirstLevelsPassed) {
            scene = holder->GetGameSceneName(ggm->Room, ggm->Level);
            if (SDK* sdk = SDK::Instance(GetWorld())) sdk->TryToShowInterstitial(InterstitialTypes::Restart);
        } else {
            scene = holder->GetTutorialSceneName(ggm->Room);
        }
    }
    asyncOperation = StartLoading(GetWorld(), scene);
    Invoke("LoadScene", LOAD_SCENE_DELAY);
}

void GameOverScreen::HubClick() {
    if (!GlobalGameManager::Instance(GetWorld()) || !BeginLeaving()) return;
    Leave();
    // The instance was checked above, so the save goes ahead and the load is started.
    asyncOperation = SaveAndLoadHub(GetWorld(), _moneyReward, _expLeft);
    Invoke("LoadScene", LOAD_SCENE_DELAY);
}

void GameOverScreen::LoadScene() {
    ActivateAfterRun(GetWorld(), asyncOperation);
}

void GameOverScreen::ActivateAfterRun(vt::World& world, const std::shared_ptr<vt::SceneLoad>& load) {
    // The count is raised and saved before the scene is let in, while this one still stands. With
    // an empty load the run is still counted, but no scene follows.
    if (GlobalGameManager* ggm = GlobalGameManager::Instance(world)) {
        ggm->playerData.PlayedLevelCount = SaturatingAdd(ggm->playerData.PlayedLevelCount, 1);
        ggm->SavePlayerData();
    }
    if (load) load->allowSceneActivation = true;
}

}  // namespace game
