/*
 * Runs repeated test fights and looks for the enemy armour at which wins and losses balance. An
 * attempt begins in StartAttempt, which sets health and armour, and finishes in EndAttempt, which
 * counts the kills and passes them to SaveTestResult. That writes a line and reloads the scene,
 * and after a full block it has EndBlock raise the armour by one. The counters and the open file
 * belong to the one registered controller, so they carry over from one scene load to the next.
 */
#include "game/autotest/auto_training_controller.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/arena/arena_weapon_service_holder.h"
#include "game/enemies/enemy_health_system.h"
#include "game/level/game_manager.h"
#include "game/motion/number_format.h"
#include "game/player/player_health_system.h"
#include "game/weapons/weapon.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace game {

VT_REFLECT(AutoTrainingController) {
    type.Field("OutputFilename", &AutoTrainingController::OutputFilename)
        .Field("StartEnemyHealth", &AutoTrainingController::StartEnemyHealth)
        .Field("StartEnemyArmor", &AutoTrainingController::StartEnemyArmor)
        .Field("StartPlayerHealth", &AutoTrainingController::StartPlayerHealth)
        .Field("TryCount", &AutoTrainingController::TryCount)
        .Field("Type", &AutoTrainingController::Type)
        .Field("Pistol", &AutoTrainingController::Pistol)
        .Field("Shotgun", &AutoTrainingController::Shotgun)
        .Field("UZI", &AutoTrainingController::UZI)
        .Field("Auto", &AutoTrainingController::Auto)
        .Field("Rifle", &AutoTrainingController::Rifle)
        .Field("Machine", &AutoTrainingController::Machine);
}

void AutoTrainingController::Awake() {
    // A copy from a reloaded scene fails to register and leaves before DontDestroyOnLoad, so it
    // goes with its scene while the first controller keeps its counters and file.
    if (!GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst)) {
        GetGameObject().SetActive(false);
        return;
    }
    GetWorld().DontDestroyOnLoad(GetGameObject());
    EnemyHealth = StartEnemyHealth;
    EnemyArmor = StartEnemyArmor;
}

void AutoTrainingController::Start() {
    // A file the front end opened already (from the command line) stays the one written to.
    if (writer.is_open()) return;
    std::string problem;
    if (!OpenWriter(problem)) vt::Log::Error(problem);
}

void AutoTrainingController::OnDisable() {
    CloseWriter();
}

bool AutoTrainingController::OpenWriter(std::string& problem) {
    // Opening a stream that is already open fails yet leaves is_open() true on the old file, so it
    // is closed first.
    CloseWriter();
    writer.open(OutputFilename, std::ios::out | std::ios::trunc);
    if (writer.is_open()) return true;
    const int error = errno;
    problem = "cannot write the play-testing results to '" + OutputFilename + "'" +
              (error ? std::string(": ") + std::strerror(error) : std::string()) +
              "; give a file in a folder that exists and can be written";
    return false;
}

void AutoTrainingController::CloseWriter() {
    if (writer.is_open()) writer.close();
}

std::string AutoTrainingController::ResultLine(const std::string& weaponName, bool gameover, int32_t kills,
                                               int32_t enemyCount, int32_t enemyHealth, int32_t enemyArmor,
                                               int32_t shots, int32_t hits, float health) {
    // A won attempt with weapon A, 3 of 3 kills, enemy health 100, armour 5, 12 shots and 9 hits
    // starts "A,False,3,3,100,5,12,9," and ends with the soldier's health.
    return weaponName + "," + (gameover ? "True" : "False") + "," + std::to_string(kills) + "," +
           std::to_string(enemyCount) + "," + std::to_string(enemyHealth) + "," + std::to_string(enemyArmor) +
           "," + std::to_string(shots) + "," + std::to_string(hits) + "," + motion::FormatShortest(health);
}

void AutoTrainingController::SaveTestResult(int32_t kills, int32_t enemyCount, bool gameover,
                                            const std::string& weaponName, float health) {
    if (gameover) {
        GameOvers += 1;
    } else {
        Wins += 1;
    }
    vt::Log::Debug("Уровень #" + std::to_string(TrainingCounter));
    if (writer.is_open()) {
        // Written before the resets and before EndBlock, so the line holds this attempt's shots
        // and the armour it was played with.
        writer << ResultLine(weaponName, gameover, kills, enemyCount, EnemyHealth, EnemyArmor, Shots, Hits,
                             health)
               << '\n';
        writer.flush();
    }
    overallShots += static_cast<float>(Shots);
    overallHits += static_cast<float>(Hits);
    Shots = Hits = 0;
    TrainingCounter += 1;
    // A block of fewer than one attempt would never end (and cannot divide).
    const int32_t block = TryCount < 1 ? 1 : TryCount;
    // The counter was raised just above, so with TryCount 5 the blocks end at 5, 10 and so on,
    // after attempts 0 to 4 and 5 to 9.
    if (TrainingCounter % block == 0) EndBlock(enemyCount, health);
    // The next attempt: the scene again from its start (a world without a scene has none to reload).
    if (const std::string scene = GetWorld().ActiveSceneName(); !scene.empty()) GetWorld().LoadScene(scene);
}

void AutoTrainingController::EndBlock(int32_t enemyCount, float health) {
    if (Wins == 0) {
        // Widened to 64 bits so that armour times enemy count is not computed in 32 bits, where it
        // could overflow.
        const int64_t count = enemyCount;
        vt::Log::Debug("Тест окончен, так как за последние " + std::to_string(TryCount) +
                       " попыток не было ни одной победы");
        vt::Log::Debug("Жизнь игрока: " + motion::FormatShortest(health));
        vt::Log::Debug("Всего врагов " + std::to_string(enemyCount));
        vt::Log::Debug("Текущее значение брони врагов " + std::to_string(EnemyArmor) +
                       ", на всех врагах сцены суммарно " + std::to_string(EnemyArmor * count));
        vt::Log::Debug("Рекомендуемое значение брони врагов " + std::to_string(BestArmorValue) +
                       ", на всех врагах сцены суммарно " + std::to_string(BestArmorValue * count));
        // Without a single shot there is no accuracy to speak of: 0 rather than a division by zero.
        const float accuracy = overallShots > 0 ? 100 * overallHits / overallShots : 0;
        // The totals cover the run so far, not this block alone: 10 hits in 40 shots give 25.
        vt::Log::Debug("Средняя меткость " + motion::FormatShortest(accuracy));
    }
    // With 5 attempts, 3 wins to 2 losses counts as even and 4 to 1 does not; the margin of one
    // lets odd blocks qualify. The value must be kept before the armour rises, and a later even
    // block replaces it.
    if (std::abs(Wins - GameOvers) <= 1) BestArmorValue = EnemyArmor;
    vt::Log::Debug("Увеличиваем броню");
    EnemyArmor += 1;
    GameOvers = Wins = 0;
}

int32_t AutoTrainingController::GetWeaponModelNum() {
    std::vector<vt::GameObject*> enemies;
    GetWorld().FindAllWithTag("Enemy", enemies);
    for (vt::GameObject* enemy : enemies) {
        if (EnemyHealthSystem* health = enemy->GetComponent<EnemyHealthSystem>())
            health->SetArenaHealth(EnemyHealth, static_cast<float>(EnemyArmor));
    }
    return ModelNumOf(*this);
}

Weapon* AutoTrainingController::WeaponUnderTest() const {
    const ArenaWeaponServiceHolder* weapons = ArenaWeaponServiceHolder::Instance(GetWorld());
    // The index comes from ModelNumOf directly, because GetWeaponModelNum would also reset the
    // enemies' health and armour.
    return weapons ? weapons->GetWeapon(Type, ModelNumOf(*this)) : nullptr;
}

void AutoTrainingController::StartAttempt() {
    GetWeaponModelNum();
    if (PlayerHealthSystem* player = PlayerHealthSystem::Instance(GetWorld())) {
        player->SetHealth(static_cast<float>(StartPlayerHealth));
        player->UpdateHealthPanel(player->Health(), static_cast<float>(StartPlayerHealth));
    }
}

void AutoTrainingController::EndAttempt(GameManager& room, bool gameover) {
    if (_recordedRoom.Get() == &room) return;
    // Marked before saving, so a second report from the same room, such as a death after the last
    // kill, adds no line or count.
    _recordedRoom = &room;
    int32_t kills = 0;
    for (const vt::Ref<vt::GameObject>& enemy : room.enemiesOnLevel) {
        // An empty reference and an Untagged object both count as killed, and both stay in the
        // total taken from the list's size below.
        if (!enemy || enemy->CompareTag("Untagged")) kills += 1;
    }
    const Weapon* weapon = WeaponUnderTest();
    const PlayerHealthSystem* player = PlayerHealthSystem::Instance(GetWorld());
    SaveTestResult(kills, static_cast<int32_t>(room.enemiesOnLevel.size()), gameover,
                   weapon ? weapon->GetGameObject().name : std::string(), player ? player->Health() : 0);
}

}  // namespace game
