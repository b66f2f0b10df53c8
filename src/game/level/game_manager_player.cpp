// The room controller when the soldier falls, is revived, or the game is paused.

#include "game/level/game_manager.h"

#include "game/autotest/auto_training_controller.h"
#include "game/autotest/player_nav_mesh_test_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/room_rewards.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/player/ui_control_script.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_over_screen.h"
#include "game/ui/level/game_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

// References to destroyed or switched-off enemies and objects without an EnemySystemHolder are
// passed over, so fn gets a live holder and needs no checks of its own.
template <class Fn>
void GameManager::ForEachActiveEnemy(Fn&& fn) {
    for (const vt::Ref<vt::GameObject>& enemy : Enemies) {
        if (!enemy || !enemy->ActiveInHierarchy()) continue;
        if (EnemySystemHolder* holder = enemy->GetComponent<EnemySystemHolder>()) fn(*holder);
    }
}

// Freezes play first, then shows and pays the result. A system may be absent from the scene, so
// each Instance result is tested on its own and a missing one does not stop the rest. RevivePlayer
// turns back the camera, shooting, search, joystick and HUD steps, so a change to those here
// usually needs its counterpart there. _isPauseActive stays as it is: a death is not a pause.
void GameManager::PlayerOnGameOver() {
    SetCamera(CameraStates::GameOver);
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->DisableShooting();
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->HideTargetPointer();
    if (PlayerAnimationSystem* animation = Animation()) animation->DisableAnimator();
    SetEnemySearch(false);
    GameUI* hud = GameUI::Instance(GetWorld());
    if (hud) {
        hud->HideReloadHelper();
        hud->StopReloading();
    }
    SetJoystick(false);
    ForEachActiveEnemy([](EnemySystemHolder& enemy) { enemy.StopOnGameOver(); });
    if (hud) {
        hud->HideAccuracyCircle();
        hud->HidePauseButton(HUD_SLIDE_TIME);
        hud->HideLevelPanel(HUD_SLIDE_TIME);
        hud->HideMagazinePanel();
    }
    if (_gameOverScreen) _gameOverScreen->SetActive(true);
    PlaySound(_gameOverSound, GAME_OVER_SOUND_VOLUME);
    // The log and the panel share this one result. In an arena or tutorial room it is zero money
    // and zero experience, and the panel is still initialized with it.
    const RoomRewards rewards = RunRewards();
    if (const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
        ggm && State == GameState::Default) {
        vt::Log::Debug("Exp parts count on finish = " + std::to_string(ggm->progressData.CollectedExp));
        vt::Log::Debug("Expierence total = " + std::to_string(rewards.exp));
    }
    // The game-over screen pays what the run collected.
    if (GameOverScreen* screen = _gameOverScreen ? _gameOverScreen->GetComponent<GameOverScreen>() : nullptr)
        screen->InitGameOverPanel(rewards);
    if (SDK* sdk = SDK::Instance(GetWorld())) sdk->DeathLevelEvent();
    // The walk's result is sent before EndAttempt, which moves the mode on to another attempt.
    if (AutoTraining) {
        if (PlayerNavMeshTestSystem* walk = PlayerNavMeshTestSystem::Instance(GetWorld()))
            walk->SendSaveResult();
        // The attempt is lost: the mode records it and starts the next.
        if (AutoTrainingController* training = AutoTrainingController::Instance(GetWorld()))
            training->EndAttempt(*this, true);
    }
}

// Reads the progress and changes nothing, so it can be called again with the same result. Without
// a global manager it returns the default of zero for both.
RoomRewards GameManager::RunRewards() const {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // The arena and the guided tutorial pay nothing.
    if (State != GameState::Default || !ggm) return {};
    const ProgressDataClass& progress = ggm->progressData;
    // At level 0, 10 collected money and 10 collected experience give 44 and 5: the growth e^0 is
    // 1, and 44.652 and 5.726 are truncated.
    return GameOverRewards(ggm->Level, progress.CollectedMoney, progress.CollectedExp);
}

// Undoes the game-over freeze. The animation resumes through the same ContinueAfterPause call that
// ends a pause, but the enemies get StartOnReviveDelay instead, so their return after a death is a
// separate path from their return after a pause.
void GameManager::RevivePlayer() {
    SetCamera(CameraStates::InGame);
    if (PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld())) health->RestoreHealth();
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->EnableShooting();
    if (PlayerAnimationSystem* animation = Animation()) animation->ContinueAfterPause();
    SetEnemySearch(true);
    SetJoystick(true);
    ForEachActiveEnemy([](EnemySystemHolder& enemy) { enemy.StartOnReviveDelay(); });
    if (GameUI* hud = GameUI::Instance(GetWorld())) {
        hud->ShowAccuracyCircle();
        hud->ShowPauseButton(HUD_SLIDE_TIME);
        hud->ShowLevelPanel(HUD_SLIDE_TIME);
        hud->ShowMagazinePanel();
    }
}

// A second call during a pause returns false and touches nothing, so the caller can tell whether
// this call stopped the game. ContinueGame has to clear the flag before PauseGame acts again.
bool GameManager::PauseGame() {
    if (_isPauseActive) return false;
    _isPauseActive = true;
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->DisableMoving();
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->StopOnPause();
    if (PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld())) health->StopOnPause();
    if (PlayerAnimationSystem* animation = Animation()) animation->StopOnPause();
    if (PlayerEnemiesSearcher* searcher = PlayerEnemiesSearcher::Instance(GetWorld()))
        searcher->StopSearchingEnemies();
    // The finger is let go as if lifted, so the soldier does not walk on when the game continues.
    if (UIControlScript* joystick = UIControlScript::Instance(GetWorld()))
        joystick->MoveControlPanelMouseUp();
    SetJoystick(false);
    ForEachActiveEnemy([](EnemySystemHolder& enemy) { enemy.StopOnPause(); });
    return true;
}

// Resumes what PauseGame stopped, in the same order. _isPauseActive is not tested here, so the
// movement, joystick and enemies are switched on even when no pause was active.
void GameManager::ContinueGame() {
    _isPauseActive = false;
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->EnableMoving();
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->ContinueAfterPause();
    if (PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld())) health->ContinueAfterPause();
    if (PlayerAnimationSystem* animation = Animation()) animation->ContinueAfterPause();
    if (PlayerEnemiesSearcher* searcher = PlayerEnemiesSearcher::Instance(GetWorld()))
        searcher->ContinueSearchingEnemies();
    SetJoystick(true);
    ForEachActiveEnemy([](EnemySystemHolder& enemy) { enemy.ContinueAfterPause(); });
}

}  // namespace game
