#include "game/enemies/enemy_system_holder.h"

#include "game/enemies/enemy_health_system.h"
#include "platform/core/game_object.h"

namespace game {

VT_REFLECT(EnemySystemHolder) {
    type.Field("HealthSystem", &EnemySystemHolder::HealthSystem)
        .Field("IsBoss", &EnemySystemHolder::IsBoss)
        .Method("StopOnPause", &EnemySystemHolder::StopOnPause)
        .Method("StopOnGameOver", &EnemySystemHolder::StopOnGameOver)
        .Method("ContinueAfterPause", &EnemySystemHolder::ContinueAfterPause)
        .Method("StartOnReviveDelay", &EnemySystemHolder::StartOnReviveDelay)
        .Method("DisableEnemy", &EnemySystemHolder::DisableEnemy);
}

void EnemySystemHolder::Awake() {
    if (!HealthSystem) HealthSystem = GetComponent<EnemyHealthSystem>();
}

void EnemySystemHolder::StopOnPause() {
    if (EnemyHealthSystem* health = HealthSystem.Get()) health->StopTakeDamage();
}

void EnemySystemHolder::StopOnGameOver() {
    StopOnPause();
}

void EnemySystemHolder::ContinueAfterPause() {
    if (EnemyHealthSystem* health = HealthSystem.Get()) health->StartTakeDamage();
}

void EnemySystemHolder::StartOnReviveDelay() {
    if (EnemyHealthSystem* health = HealthSystem.Get()) health->StartTakeDamage();
}

void EnemySystemHolder::DisableEnemy() {
    StopOnPause();
    GetGameObject().SetActive(false);
}

}  // namespace game
