#pragma once
// The controller of one room scene: collects the room's enemies, chooses how many take part and how
// tough they are, counts kills, opens the finish door, ends the room (next room, finish screen or game
// over), pauses and resumes the player and enemy systems, and holds the room's ability modifiers.
// Every playable scene holds exactly one; the controller of the newest scene is the world's instance.
//
// Start sequence (named delayed calls): StartGameEnemySettings at 0.5 s, StartGameAbilityScreen at
// 1.4 s, EnableAbilityScreen 0.5 s after that. Pausing is logical: game time keeps running.

#include <memory>
#include <string>
#include <vector>

#include "game/abilities/ability_class.h"
#include "game/level/enemy_scaling.h"
#include "game/level/game_state.h"
#include "game/level/room_rewards.h"
#include "game/player/camera_states.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class AudioSource;
}

namespace game {

class FinishDoor;
class PlayerAnimationSystem;
class GlobalGameManager;

class GameManager : public vt::Component {
    VT_TYPE(GameManager, vt::Component)

public:
    GameState State = GameState::Default;
    bool UseAbilities = false;
    bool AutoTraining = false;
    float _levelKoef = 0.1f;
    float _roomKoef = 0.1f;
    float _playerLevelKoef = 0.1f;
    float _weaponKoef = 10;
    // The camera kick of every player shot.
    float CameraShakeX = 0;
    float CameraShakeY = 0;
    float CameraShakeTimer = 0;
    vt::Ref<vt::AudioSource> _audiosource;
    vt::Ref<vt::AudioClip> _finishLevelSound, _gameOverSound, _buttonSound;
    std::vector<vt::Ref<vt::AudioClip>> killEnemySounds;
    // Every object tagged "Enemy" when the scene started.
    std::vector<vt::Ref<vt::GameObject>> enemiesOnLevel;
    vt::Ref<FinishDoor> _finishDoor;
    vt::Ref<vt::GameObject> _finishScreen, _gameOverScreen;
    // Dying enemies and their thrown-off pieces are re-attached here.
    vt::Ref<vt::Transform> LevelContainer;
    // Money and experience pickups collected in this room.
    int32_t MoneyCount = 0;
    int32_t ExpCount = 0;
    std::shared_ptr<vt::SceneLoad> asyncOperation;
    // The enemies taking part in this room.
    std::vector<vt::Ref<vt::GameObject>> Enemies;
    // The ability modifiers in force in this room; every gameplay system reads its factors here.
    AbilityClass AbilityData;

    static constexpr float ENEMY_SETTINGS_DELAY = 0.5f;
    static constexpr float ABILITY_SCREEN_DELAY = 1.4f;
    static constexpr float ENABLE_ABILITY_SCREEN_DELAY = 0.5f;
    static constexpr float LOAD_SCENE_DELAY = 0.5f;
    static constexpr float ARENA_LOAD_SCENE_DELAY = 1.0f;
    static constexpr float BOSS_PHRASE_TIME = 4.5f;
    static constexpr float FINISH_LEVEL_SOUND_VOLUME = 0.3f;
    static constexpr float GAME_OVER_SOUND_VOLUME = 0.45f;
    static constexpr int32_t LAST_ROOM = 5;
    // The heads-up display's pause button and level panel leave and come back in this time.
    static constexpr float HUD_SLIDE_TIME = 0.5f;

    static GameManager* Instance(const vt::World& world) { return world.Instance<GameManager>(); }

    // The enemies still to be killed.
    int32_t EnemyCount() const { return _enemyCount; }
    // The setter of EnemyCount (each enemy lowers it by one, a second after its death). At 0 the room is
    // cleared: the finish sound, the door opens, and a regular room adds its collected pickups to the
    // progress record (pickups after that moment are not added).
    void SetEnemyCount(int32_t value);

    // --- the start sequence ---
    void StartGameEnemySettings();
    void StartGameAbilityScreen();
    void EnableAbilityScreen();
    // Every taking-part enemy gets the same health and armour; also called again when the player takes
    // a stand's weapon.
    void SetEnemiesHealth();

    // The player walked into the finish trigger: the next room loads, or the level's finish screen opens.
    void PlayerOnFinish();
    // Allows the pending next scene to be swapped in.
    void LoadScene();
    void PlayerOnGameOver();
    // What leaving the run now pays, as a death does: the pickups collected over the level's rooms.
    RoomRewards RunRewards() const;
    void RevivePlayer();
    // False when a pause is already in effect; otherwise pauses and returns true.
    bool PauseGame();
    void ContinueGame();

    // The joystick's moves.
    void ControlMovePanel(vt::Vec3 delta);
    void FinishControlMovePanel();
    void StartControlMovePanel();

    // The boss introduction: the player stands still while the boss speaks, for BOSS_PHRASE_TIME.
    void ShowBossPhrase();
    void HideBossPhrase();

    void ButtonClickSound();

protected:
    void Awake() override;
    void Start() override;

private:
    void RegularEnemySettings(GlobalGameManager& ggm);
    void ClearRoom();
    void FinishRegularRoom(GlobalGameManager& ggm);
    void OpenFinishScreen(GlobalGameManager& ggm);
    void FinishArenaRoom();
    // Starts the background load of the next scene; nothing happens without a scene name.
    void StartLoading(const std::string& scene, bool allowActivation);
    void PlaySound(const vt::Ref<vt::AudioClip>& clip, float volume);
    void SetCamera(CameraStates state);
    PlayerAnimationSystem* Animation() const;
    // The player's search for enemies: the periodic pass and the search sphere together.
    void SetEnemySearch(bool on);
    void SetJoystick(bool on);
    // Pause, game over and revive reach the taking-part enemies that are still in play.
    template <class Fn>
    void ForEachActiveEnemy(Fn&& fn);
    // The enemies taking part: the first EnemyCount entries of enemiesOnLevel (no more than there are).
    size_t TakingPartCount() const;

    // What the enemy scaling weighs; each gathers its value from the player's or the enemy's own
    // systems, and gives the neutral value while those are absent from the room.
    float PlayerHealth() const;
    float PlayerWeaponRate() const;
    float ArmEnemyWeapon(vt::GameObject& enemy, const EnemyScaling& numbers);
    void GiveEnemyToughness(vt::GameObject& enemy, EnemyToughness toughness);

    int32_t _enemyCount = 0;
    bool _isPauseActive = false;
    std::vector<float> _enemyWeaponRates;
};

}  // namespace game
