/*
 * Runs one room from its start to the load of the next: Start collects the enemies and books the
 * delayed set-up calls, SetEnemyCount takes in each new count and clears the room at zero, and
 * PlayerOnFinish then picks the way out by State. A scene change takes two steps that share
 * asyncOperation: StartLoading begins the load, and a delayed LoadScene lets the scene swap in.
 * Progress is kept in GlobalGameManager, whose records are changed first and saved afterwards.
 * Player and interface systems are looked up through the world when needed and skipped when
 * missing.
 */
#include "game/level/game_manager.h"

#include <algorithm>
#include <limits>

#include "game/abilities/abilities_holder.h"
#include "game/abilities/ability_screen.h"
#include "game/arena/arena_level_holder.h"
#include "game/autotest/auto_training_controller.h"
#include "game/enemies/enemy_boss_behaviour_system.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/level/finish_door.h"
#include "game/level/room_rewards.h"
#include "game/player/camera_control.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_search_sphere.h"
#include "game/player/player_shot_system.h"
#include "game/player/ui_control_script.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/level/finish_screen.h"
#include "game/ui/level/game_ui.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

namespace {

// A room must be able to end: a door to walk through, and in a regular room an enemy to clear it of.
void CheckRoom(const GameManager& room, vt::LoadContext& ctx) {
    // ClearRoom passes over an empty _finishDoor without a word, so a room without one would be
    // cleared and still have no way out. That is why it is reported here.
    if (!room._finishDoor) ctx.Error("a room needs its finish door in _finishDoor");
    if (room.State != GameState::Default || room.GetGameObject().Slot() != vt::SceneSlot::Active) return;
    for (const auto& object : room.GetWorld().Objects()) {
        if (object->Slot() == vt::SceneSlot::Active && object->CompareTag("Enemy")) return;
    }
    ctx.Error("a regular room needs at least one enemy (an object tagged \"Enemy\")");
}

}  // namespace

// The methods this class starts through Invoke are listed here under the same strings, so renaming
// one means changing its entry and its Invoke calls together.
VT_REFLECT(GameManager) {
    type.Field("State", &GameManager::State)
        .Field("UseAbilities", &GameManager::UseAbilities)
        .Field("AutoTraining", &GameManager::AutoTraining)
        .Field("_levelKoef", &GameManager::_levelKoef)
        .Field("_roomKoef", &GameManager::_roomKoef)
        .Field("_playerLevelKoef", &GameManager::_playerLevelKoef)
        .Field("_weaponKoef", &GameManager::_weaponKoef)
        .Field("CameraShakeX", &GameManager::CameraShakeX)
        .Field("CameraShakeY", &GameManager::CameraShakeY)
        .Field("CameraShakeTimer", &GameManager::CameraShakeTimer)
        .Field("_audiosource", &GameManager::_audiosource)
        .Field("_finishLevelSound", &GameManager::_finishLevelSound)
        .Field("_gameOverSound", &GameManager::_gameOverSound)
        .Field("_buttonSound", &GameManager::_buttonSound)
        .Field("killEnemySounds", &GameManager::killEnemySounds)
        .Field("_finishDoor", &GameManager::_finishDoor)
        .Field("_finishScreen", &GameManager::_finishScreen)
        .Field("_gameOverScreen", &GameManager::_gameOverScreen)
        .Field("LevelContainer", &GameManager::LevelContainer)
        .Method("StartGameEnemySettings", &GameManager::StartGameEnemySettings)
        .Method("StartGameAbilityScreen", &GameManager::StartGameAbilityScreen)
        .Method("EnableAbilityScreen", &GameManager::EnableAbilityScreen)
        .Method("SetEnemiesHealth", &GameManager::SetEnemiesHealth)
        .Method("LoadScene", &GameManager::LoadScene)
        .Method("HideBossPhrase", &GameManager::HideBossPhrase)
        .Method("ButtonClickSound", &GameManager::ButtonClickSound)
        .Method("ContinueGame", &GameManager::ContinueGame)
        .Method("RevivePlayer", &GameManager::RevivePlayer);
    type.Check(&CheckRoom);
}

namespace {

// Counters that grow over the whole game stop at the top instead of wrapping round.
int32_t AddSaturated(int32_t a, int32_t b) {
    // Added in 64 bits because the sum of two int32_t values can overflow before it is clamped:
    // 2147483647 + 1 comes back as 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void GameManager::Awake() {
    GetWorld().RegisterInstance(*this);
}

void GameManager::Start() {
    AbilityData = AbilityClass();
    std::vector<vt::GameObject*> found;
    GetWorld().FindAllWithTag("Enemy", found);
    // The order found here matters later: TakingPartCount counts from the front of this list, so
    // the entries at the back are the ones left out of the room.
    enemiesOnLevel.assign(found.begin(), found.end());
    // Until this call runs, _enemyCount keeps its initial 0. That does not clear the room, because
    // the test for 0 sits in SetEnemyCount and not in a per-frame check.
    Invoke("StartGameEnemySettings", ENEMY_SETTINGS_DELAY);
    Invoke("StartGameAbilityScreen", ABILITY_SCREEN_DELAY);
    if (SDK* sdk = SDK::Instance(GetWorld()); sdk && State == GameState::Default) sdk->StartLevelEvent();
}

// Second link of the chain: called 1.4 s after Start, it books the screen for 0.5 s later, so the
// offer comes at about 1.9 s. In the tutorial the chain ends here.
void GameManager::StartGameAbilityScreen() {
    if (State == GameState::Tutorial) return;
    Invoke("EnableAbilityScreen", ENABLE_ABILITY_SCREEN_DELAY);
}

void GameManager::EnableAbilityScreen() {
    // The screen is offered only where UseAbilities allows it and the room has an ability screen; a room
    // without one offers nothing.
    AbilityScreen* screen = AbilityScreen::Instance(GetWorld());
    // Leaving here also skips the clearing of the picks below, so a room that offers no abilities
    // leaves the AbilitiesHolder as it was.
    if (!UseAbilities || !screen) return;
    AbilitiesHolder* holder = AbilitiesHolder::Instance(GetWorld());
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // An arena and the first room of a level start the picks afresh; a replayed room offers none again.
    if (holder && (State == GameState::Arena || (ggm && ggm->Room == 1))) holder->ClearAbilitiesToDefault();
    if (State == GameState::Default && ggm && ggm->progressData.LastAbilityRoomNumber == ggm->Room) return;
    screen->ShowAbilityScreen();
}

// Every call with 0 runs ClearRoom, which in a regular room adds the pickups to the progress
// record, so 0 must be set once per room or they are counted again. The first call, from the enemy
// set-up, can already pass 0 when the room has no enemies.
void GameManager::SetEnemyCount(int32_t value) {
    _enemyCount = value;
    // The lesson moves on after its second kill and again when the room is clear.
    Tutorial* tutorial = State == GameState::Tutorial ? Tutorial::Instance(GetWorld()) : nullptr;
    // With 5 enemies the lesson advances at 3 left and at 0 left. With exactly 2 both tests match
    // at 0, and the single condition makes that one step instead of two.
    if (tutorial && (value == 0 || value == static_cast<int32_t>(enemiesOnLevel.size()) - 2))
        tutorial->GoToNextState();
    if (value == 0) ClearRoom();
}

// Puts the player into a peaceful state for the walk to the door: weapon off, search stopped,
// target dropped, and the health and magazine displays hidden. The door opens in every State,
// while the pickups are credited only in a regular room, after the early return near the end.
void GameManager::ClearRoom() {
    // A play-testing attempt is won when its last enemy is down.
    if (AutoTrainingController* training =
            AutoTraining ? AutoTrainingController::Instance(GetWorld()) : nullptr)
        training->EndAttempt(*this, false);
    GameUI* hud = GameUI::Instance(GetWorld());
    if (hud && State == GameState::Tutorial) hud->HideWeaponPanel();
    PlaySound(_finishLevelSound, FINISH_LEVEL_SOUND_VOLUME);
    if (_finishDoor) _finishDoor->ActivateFinish();
    PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld());
    if (shot) shot->DisableWeaponOnFinish();
    SetEnemySearch(false);
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) {
        player->ShowFinishArrowWithDelay();
        player->SetNoTarget();
    }
    if (shot) shot->SetHasTarget(false);
    if (PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld())) health->HideHealth();
    if (PlayerAnimationSystem* animation = Animation()) animation->NoWeaponState();
    if (hud) {
        hud->HideMagazinePanel();
        hud->StopReloading();
    }
    if (State != GameState::Default) return;
    // Changed in memory only; FinishRegularRoom saves the record when the player walks out. The
    // totals run on from room to room: 30 collected earlier and 12 here make 42.
    if (GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld())) {
        ggm->progressData.CollectedMoney = AddSaturated(ggm->progressData.CollectedMoney, MoneyCount);
        ggm->progressData.CollectedExp = AddSaturated(ggm->progressData.CollectedExp, ExpCount);
    }
}

// Works in three stages: it stops the player and clears the display, takes the way out that State
// selects, then counts and saves. The arena branch comes before the check for a missing
// GlobalGameManager, so an arena room can load its next scene without one, while a regular room
// cannot.
void GameManager::PlayerOnFinish() {
    if (PlayerAnimationSystem* animation = Animation()) animation->FinishWalking();
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->DisableMoving();
    if (PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld())) health->SaveCurrentHealth();
    SetJoystick(false);
    if (GameUI* hud = GameUI::Instance(GetWorld())) {
        hud->HidePauseButton(HUD_SLIDE_TIME);
        hud->HideLevelPanel(HUD_SLIDE_TIME);
        hud->HideMagazinePanel();
        hud->HideReloadHelper();
    }
    // The tutorial is only told that the room is finished; no branch of this method starts a scene
    // load for it.
    if (Tutorial* tutorial = Tutorial::Instance(GetWorld()); tutorial && State == GameState::Tutorial)
        tutorial->ShowFinish();
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    SDK* sdk = SDK::Instance(GetWorld());
    if (sdk && State == GameState::Tutorial) sdk->TutorialStepEvent("tutorial_8_exit");
    // Play-testing reloads its scene for the next attempt as soon as the room is cleared.
    if (State == GameState::Arena && !AutoTraining) FinishArenaRoom();
    // Reported before the room number moves on: the report names the room just finished.
    if (sdk && State == GameState::Default) sdk->CompleteLevelEvent();
    if (State == GameState::Default && ggm) FinishRegularRoom(*ggm);
    if (!ggm) return;
    // Stands outside the State branches, so tutorial and arena rooms raise this count as well as
    // regular ones.
    ggm->playerData.PlayedLevelCount = AddSaturated(ggm->playerData.PlayedLevelCount, 1);
    // FinishRegularRoom may already have saved the player data, but that was before the count
    // above went up. This save is the one that stores it.
    ggm->SavePlayerData();
    // After that save: the screen raises the player level in memory at once but stores it only with
    // the experience left over, when it is left. Saved before, a player quitting on the screen kept the
    // new level with the old level's experience.
    if (State == GameState::Default && ggm->Room == LAST_ROOM) OpenFinishScreen(*ggm);
}

void GameManager::OpenFinishScreen(GlobalGameManager& ggm) {
    if (!_finishScreen) return;
    _finishScreen->SetActive(true);
    // The finish screen pays the level's rewards.
    if (FinishScreen* screen = _finishScreen->GetComponent<FinishScreen>()) {
        const ProgressDataClass& progress = ggm.progressData;
        // The collected totals already hold this room's pickups, added by ClearRoom. Adding
        // MoneyCount or ExpCount here would pay them twice.
        screen->InitFinishPanel(FinishRewards(ggm.Level, progress.CollectedMoney, progress.CollectedExp));
    }
}

void GameManager::FinishArenaRoom() {
    // The arena run's next scene, or this one again outside a run; activation is not held back.
    ArenaLevelHolder* arena = ArenaLevelHolder::Instance(GetWorld());
    StartLoading(arena ? arena->GetNameNextScene() : GetWorld().ActiveSceneName(), true);
    Invoke("LoadScene", ARENA_LOAD_SCENE_DELAY);
}

// Moves the records on to the next room, starts its load and saves. Both a room number below the
// last and a LevelHolder are needed for that, since the holder names the scenes; otherwise only
// the progress record is saved.
void GameManager::FinishRegularRoom(GlobalGameManager& ggm) {
    // Rooms 1 to 4 cover the screen while the next room loads; the fifth ends on the level's finish
    // screen, opened once the records are saved (PlayerOnFinish).
    if (GameUI* hud = GameUI::Instance(GetWorld()); hud && ggm.Room != LAST_ROOM) hud->ShowBlackOut();
    const LevelHolder* holder = LevelHolder::Instance(GetWorld());
    if (ggm.Room != LAST_ROOM && holder) {
        // Raised before the scene is looked up, because the names below are asked for by the new
        // number: leaving room 2 asks for the scene of room 3.
        ggm.Room = AddSaturated(ggm.Room, 1);
        ggm.playerData.TutorialCurrentLevel = ggm.Room;
        // The streak grows with each room left this way, not with each level. SetEnemiesHealth
        // passes it to the scaling, where each step adds 5% to the enemies' base health: 4 rooms
        // give a factor of 1.2.
        ggm.progressData.NoLoseRowCounter = AddSaturated(ggm.progressData.NoLoseRowCounter, 1);
        ggm.progressData.LoseInRoomCounter = 0;
        ggm.LastWeapon = ggm.CurrentWeapon;
        // The record holds the weapon's enum value plus one, so a type with value 0 is stored as
        // 1. Without a current weapon the type recorded earlier stays.
        if (ggm.LastWeapon)
            ggm.progressData.CurrentWeaponType = static_cast<int32_t>(ggm.LastWeapon->Type) + 1;
        const bool regular = ggm.playerData.TutorialFirstLevelsPassed;
        const std::string next =
            regular ? holder->GetGameSceneName(ggm.Room, ggm.Level) : holder->GetTutorialSceneName(ggm.Room);
        // Asked for only once the first tutorial levels are passed, by the same flag that chooses
        // between the regular and the tutorial scene list.
        if (SDK* sdk = SDK::Instance(GetWorld()); sdk && regular)
            sdk->TryToShowInterstitial(InterstitialTypes::BetweenLevels);
        // Activation is held back, so the new scene waits for LoadScene 0.5 s later. That leaves
        // the blackout time to cover the screen, and both records are saved before the swap is
        // allowed.
        StartLoading(next, false);
        ggm.SavePlayerData();
        ggm.SaveProgressData();
        Invoke("LoadScene", LOAD_SCENE_DELAY);
    }
    // Both paths end here. When no next room was started, this is the only save in this method,
    // and it stores the pickups that ClearRoom added.
    ggm.SaveProgressData();
}

void GameManager::StartLoading(const std::string& scene, bool allowActivation) {
    // Returning here leaves asyncOperation as it was. If it is still null, the LoadScene call that
    // the callers book anyway finds nothing to release, and the player stays in this room.
    if (scene.empty()) {
        vt::Log::Error(
            "GameManager: no scene is named for the next room; give every room list of the "
            "LevelHolder a scene");
        return;
    }
    asyncOperation = GetWorld().LoadSceneAsync(scene);
    asyncOperation->allowSceneActivation = allowActivation;
}

void GameManager::LoadScene() {
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

void GameManager::ControlMovePanel(vt::Vec3 delta) {
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->MovePlayer(delta);
}

void GameManager::FinishControlMovePanel() {
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->StopMoving();
}

void GameManager::StartControlMovePanel() {}

// Takes control from the player for the boss's speech; HideBossPhrase gives it back. The two
// mirror each other for movement, shooting, joystick and camera, so a system stopped here needs
// its counterpart there, or it stays off once the speech is over.
void GameManager::ShowBossPhrase() {
    if (PlayerAnimationSystem* animation = Animation()) animation->FinishWalking();
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->DisableMoving();
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->StopOnPause();
    SetJoystick(false);
    SetCamera(CameraStates::BossCamera);
    if (auto* boss = EnemyBossBehaviourSystem::Instance(GetWorld())) boss->ShowBossPhrase(BOSS_PHRASE_TIME);
    // The same constant goes to the boss and to this timer, so the phrase and the player's
    // standstill are set to equal lengths and must be changed together.
    Invoke("HideBossPhrase", BOSS_PHRASE_TIME);
}

void GameManager::HideBossPhrase() {
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->EnableMoving();
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->ContinueAfterPause();
    SetJoystick(true);
    SetCamera(CameraStates::InGame);
    if (auto* boss = EnemyBossBehaviourSystem::Instance(GetWorld())) boss->HideBossPhrase();
}

void GameManager::ButtonClickSound() {
    PlaySound(_buttonSound, 1);
}

PlayerAnimationSystem* GameManager::Animation() const {
    return PlayerAnimationSystem::Instance(GetWorld());
}

void GameManager::SetEnemySearch(bool on) {
    // The searcher and the sphere are looked up separately, so a room that has only one of them
    // still gets that one switched.
    if (PlayerEnemiesSearcher* searcher = PlayerEnemiesSearcher::Instance(GetWorld())) {
        if (on) {
            searcher->ContinueSearchingEnemies();
        } else {
            searcher->StopSearchingEnemies();
        }
    }
    if (PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld())) sphere->ChangeSearchStatus(on);
}

void GameManager::SetJoystick(bool on) {
    if (UIControlScript* joystick = UIControlScript::Instance(GetWorld())) joystick->ChangeMovingPanel(on);
}

void GameManager::SetCamera(CameraStates state) {
    if (CameraControl* camera = CameraControl::Instance(GetWorld())) camera->SetCameraState(state);
}

void GameManager::PlaySound(const vt::Ref<vt::AudioClip>& clip, float volume) {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // Whether sound may play is asked of the GlobalGameManager, so a room started without one
    // stays silent.
    if (!ggm || !ggm->SoundIsReady()) return;
    if (_audiosource) _audiosource->PlayOneShot(clip.Get(), volume);
}

}  // namespace game
