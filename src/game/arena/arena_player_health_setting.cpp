#include "game/arena/arena_player_health_setting.h"

namespace game {

VT_REFLECT(ArenaPlayerHealthSetting) {
    type.Field("Health", &ArenaPlayerHealthSetting::Health)
        .Field("ArmorHealth", &ArenaPlayerHealthSetting::ArmorHealth);
}

void ArenaPlayerHealthSetting::Awake() {
    GetWorld().RegisterInstance(*this);
}

}  // namespace game
