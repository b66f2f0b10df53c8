/*
 * Applies an enemy's hand-set values when its scene starts. Start reads the room's state and,
 * outside the default one, reaches the health and shot systems through _system, so without that
 * reference nothing is applied. Health and armour are set only in arena rooms that are not
 * play-testing, while the weapon comes from ChosenWeapon, which asks the scene's weapon holder.
 */
#include "game/arena/arena_enemy_settings.h"

#include "game/arena/arena_weapon_service_holder.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"

namespace game {

VT_REFLECT(ArenaEnemySettings) {
    type.Field("Health", &ArenaEnemySettings::Health)
        .Field("Armor", &ArenaEnemySettings::Armor)
        .Field("Type", &ArenaEnemySettings::Type)
        .Field("Pistol", &ArenaEnemySettings::Pistol)
        .Field("Shotgun", &ArenaEnemySettings::Shotgun)
        .Field("UZI", &ArenaEnemySettings::UZI)
        .Field("Auto", &ArenaEnemySettings::Auto)
        .Field("Rifle", &ArenaEnemySettings::Rifle)
        .Field("Machine", &ArenaEnemySettings::Machine)
        .Field("_system", &ArenaEnemySettings::_system);
}

void ArenaEnemySettings::Awake() {
    GetWorld().RegisterInstance(*this);
}

Weapon* ArenaEnemySettings::ChosenWeapon(bool tutorial) const {
    const ArenaWeaponServiceHolder* weapons = ArenaWeaponServiceHolder::Instance(GetWorld());
    if (!weapons) return nullptr;
    const int32_t model = tutorial ? static_cast<int32_t>(Pistol) : ModelOf(*this, Type);
    // Models count from 1 and templates from 0, so model 3 asks for index 2, and none asks for -1,
    // which GetWeapon answers with null.
    return weapons->GetWeapon(Type, model - 1);
}

void ArenaEnemySettings::Start() {
    const GameManager* room = GameManager::Instance(GetWorld());
    const GameState state = room ? room->State : GameState::Default;
    // A scene without a GameManager counts as Default and leaves here, so room is not null in the
    // code below.
    if (state == GameState::Default) {
        // The normal scaling applies.
        SetEnabled(false);
        return;
    }
    EnemySystemHolder* system = _system.Get();
    if (!system) return;
    // Play-testing sets the enemies' health itself, attempt by attempt.
    if (state == GameState::Arena && !room->AutoTraining) {
        if (EnemyHealthSystem* health = system->HealthSystem.Get()) health->SetArenaHealth(Health, Armor);
    }
    EnemyShotSystem* shot = system->ShotSystem.Get();
    if (const Weapon* weapon = ChosenWeapon(state == GameState::Tutorial); shot && weapon)
        shot->SetArenaEnemy(*weapon);
}

}  // namespace game
