#pragma once
// The controller of one room scene: collects the room's enemies, chooses how many take part and how
// tough they are, counts kills, opens the finish door, ends the room (next room, finish screen or game
// over), pauses and resumes the player and enemy systems, and holds the room's ability modifiers.
// Every playable scene holds exactly one; the controller of the newest scene is the world's instance.

#include <memory>
#include <vector>

#include "game/abilities/ability_class.h"
#include "game/level/game_state.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class AudioSource;
}

namespace game {

class FinishDoor;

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

    static GameManager* Instance(const vt::World& world) { return world.Instance<GameManager>(); }

    int32_t EnemyCount() const { return _enemyCount; }
    // Stores the count only; the kill bookkeeping of the room belongs here once the room's flow is built.
    void SetEnemyCount(int32_t value) { _enemyCount = value; }

protected:
    void Awake() override;

private:
    int32_t _enemyCount = 0;
    bool _isPauseActive = false;
};

}  // namespace game
