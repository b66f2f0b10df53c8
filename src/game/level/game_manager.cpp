#include "game/level/game_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

namespace game {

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
        .Field("_finishScreen", &GameManager::_finishScreen)
        .Field("_gameOverScreen", &GameManager::_gameOverScreen)
        .Field("LevelContainer", &GameManager::LevelContainer);
}

void GameManager::Awake() {
    GetWorld().RegisterInstance(*this);
}

}  // namespace game
