#include "game/weapons/weapon.h"

namespace game {

VT_REFLECT(Weapon) {
    type.Field("Type", &Weapon::Type).Field("WeaponNumber", &Weapon::WeaponNumber);
    type.Method("UpdateWeaponSettings", &Weapon::UpdateWeaponSettings);
}

void Weapon::UpdateWeaponSettings(int level) {
    _level = level;
}

}  // namespace game
