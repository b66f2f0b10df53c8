/*
 * Sets the soldier's start health from the authored value once, when an arena room outside
 * play-testing starts.
 */
#include "game/arena/arena_player_health_setting.h"

#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"

namespace game {

VT_REFLECT(ArenaPlayerHealthSetting) {
    type.Field("Health", &ArenaPlayerHealthSetting::Health)
        .Field("ArmorHealth", &ArenaPlayerHealthSetting::ArmorHealth);
}

void ArenaPlayerHealthSetting::Awake() {
    GetWorld().RegisterInstance(*this);
}

void ArenaPlayerHealthSetting::Start() {
    // Play-testing gives the soldier its own start health.
    const GameManager* room = GameManager::Instance(GetWorld());
    if (!room || room->State != GameState::Arena || room->AutoTraining) return;
    if (PlayerHealthSystem* player = PlayerHealthSystem::Instance(GetWorld())) {
        // Health goes in first because the panel is then given the value read back from the
        // soldier, followed by the authored one.
        player->SetHealth(Health);
        player->UpdateHealthPanel(player->Health(), Health);
    }
}

}  // namespace game
