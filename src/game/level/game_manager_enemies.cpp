// The room controller's enemies: who takes part, and how tough they are for this soldier and this point
// of the game.

#include <algorithm>

#include "game/autotest/auto_training_controller.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/weapons/weapon.h"
#include "platform/core/log.h"

namespace game {

// Runs once the delay booked in Start is over. Regular rooms with a game state go through
// RegularEnemySettings, which picks and scales the enemies; the others skip the scaling. Both
// routes fill Enemies and set the count.
void GameManager::StartGameEnemySettings() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (State == GameState::Default && ggm) {
        RegularEnemySettings(*ggm);
        return;
    }
    // The guided tutorial and the arena set their enemies up themselves; a room started without the
    // game state has nothing to scale by, so all of its enemies take part as they are.
    const auto count = static_cast<int32_t>(enemiesOnLevel.size());
    Enemies.clear();
    for (const vt::Ref<vt::GameObject>& enemy : enemiesOnLevel) {
        // In the arena, empty references and switched-off enemies are left out; in the other
        // states each entry is taken as it stands.
        if (State != GameState::Arena || (enemy && enemy->ActiveInHierarchy())) Enemies.push_back(enemy);
    }
    // Play-testing gives this attempt's enemies and soldier their health.
    if (AutoTrainingController* training =
            AutoTraining ? AutoTrainingController::Instance(GetWorld()) : nullptr)
        training->StartAttempt();
    // Comes last because a count of 0 clears the room inside this very call. ClearRoom ends the
    // play-testing attempt, so StartAttempt has to run first.
    SetEnemyCount(count);
}

void GameManager::RegularEnemySettings(GlobalGameManager& ggm) {
    vt::Log::Debug("Level " + std::to_string(ggm.Level) + ", room " + std::to_string(ggm.Room));
    const LevelHolder* holder = LevelHolder::Instance(GetWorld());
    const EnemyCountChoice choice =
        ChooseEnemyCount(static_cast<int32_t>(enemiesOnLevel.size()), ggm.Level, ggm.Room, ggm.MaxLevelCount,
                         ggm.playerData.TutorialFirstLevelsPassed, holder && holder->IsTestLevelHolder);
    vt::Log::Debug("enemyCount " + std::to_string(choice.share));
    // Has to come before the loops below, since TakingPartCount reads the count set here. With 6
    // enemies and a choice of 4, entries 0 to 3 take part and entries 4 and 5 are disabled.
    SetEnemyCount(choice.count);
    for (size_t i = TakingPartCount(); i < enemiesOnLevel.size(); ++i) {
        if (vt::GameObject* enemy = enemiesOnLevel[i].Get()) {
            if (EnemySystemHolder* holder = enemy->GetComponent<EnemySystemHolder>()) holder->DisableEnemy();
        }
    }
    vt::Log::Debug("Enemy Count: " + std::to_string(choice.count));
    SetEnemiesHealth();
    Enemies.clear();
    for (size_t i = 0; i < TakingPartCount(); ++i) {
        if (enemiesOnLevel[i] && enemiesOnLevel[i]->ActiveInHierarchy()) Enemies.push_back(enemiesOnLevel[i]);
    }
}

size_t GameManager::TakingPartCount() const {
    // Negative counts are raised to 0 before the cast, as a negative number turned into size_t
    // would become huge and the minimum would then pick the whole list.
    return std::min(static_cast<size_t>(std::max(_enemyCount, 0)), enemiesOnLevel.size());
}

// Works in two passes over the same entries. The first arms each enemy and gathers its weapon
// rate; the second hands out the one toughness worked out from all the rates together. They cannot
// be merged, because the result depends on the sum.
void GameManager::SetEnemiesHealth() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    const size_t count = TakingPartCount();
    if (!ggm || count == 0) return;
    EnemyScaling numbers;
    numbers.playerHealth = PlayerHealth();
    numbers.playerWeaponRate = PlayerWeaponRate();
    numbers.level = ggm->Level;
    numbers.room = ggm->Room;
    numbers.playerLevel = ggm->playerData.PlayerLevel;
    numbers.noLoseRow = ggm->progressData.NoLoseRowCounter;
    numbers.maxLevelCount = ggm->MaxLevelCount;
    numbers.enemyCount = _enemyCount;
    numbers.levelKoef = _levelKoef;
    numbers.roomKoef = _roomKoef;
    numbers.playerLevelKoef = _playerLevelKoef;
    numbers.weaponKoef = _weaponKoef;
    _enemyWeaponRates.clear();
    for (size_t i = 0; i < count; ++i) {
        if (vt::GameObject* enemy = enemiesOnLevel[i].Get())
            _enemyWeaponRates.push_back(ArmEnemyWeapon(*enemy, numbers));
    }
    // The span only points into _enemyWeaponRates, so it is set after the last push_back, which
    // could move the storage, and the vector must stay unchanged until ScaleEnemyHealth returns.
    numbers.enemyWeaponRates = _enemyWeaponRates;
    const EnemyToughness toughness = ScaleEnemyHealth(numbers);
    for (size_t i = 0; i < count; ++i) {
        if (vt::GameObject* enemy = enemiesOnLevel[i].Get()) GiveEnemyToughness(*enemy, toughness);
    }
}

float GameManager::PlayerHealth() const {
    const PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld());
    // Without a health system the 0 carries through the product to a base health of 0, which
    // ToughnessFromBaseHealth raises to 1.
    return health ? health->Health() : 0;
}

float GameManager::PlayerWeaponRate() const {
    const PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld());
    const Weapon* weapon = shot ? shot->MyWeapon.Get() : nullptr;
    if (!weapon) return 0;
    const WeaponSetting& stats = weapon->ActiveWeaponSetting();
    // A model without a shot interval has no rate to weigh rather than an infinite one.
    return stats.FireRate > 0 ? stats.Damage / stats.FireRate : 0;
}

// Does two jobs: it sets the enemy's shot parameters for the current progress and returns the rate
// to be summed. It reads only the four progress numbers, so it can be called while
// enemyWeaponRates is still empty. An enemy without a shot system adds 0; if the whole sum is 0,
// ScaleEnemyHealth uses the enemy count instead.
float GameManager::ArmEnemyWeapon(vt::GameObject& enemy, const EnemyScaling& numbers) {
    EnemyShotSystem* shot = enemy.GetComponent<EnemyShotSystem>();
    return shot ? shot->TryToSetEnemyShotParameters(numbers.level, numbers.room, numbers.playerLevel,
                                                    numbers.noLoseRow)
                : 0;
}

void GameManager::GiveEnemyToughness(vt::GameObject& enemy, EnemyToughness toughness) {
    if (EnemyHealthSystem* health = enemy.GetComponent<EnemyHealthSystem>())
        health->SetHealth(toughness.health, toughness.armor);
}

}  // namespace game
