#pragma once
// A weapon model. Templates of every model are authored prefabs; the player's weapon is a copy.
// Stats by upgrade level, shots and bullets come with the weapon model itself.

#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"

namespace game {

class Weapon : public vt::Component {
    VT_TYPE(Weapon, vt::Component)

public:
    WeaponType Type = WeaponType::Pistol;
    int WeaponNumber = 1;  // model number within the category, from 1

    // Derives the model's stats from its upgrade level.
    void UpdateWeaponSettings(int level);
    int UpgradeLevel() const { return _level; }

private:
    int _level = 1;
};

}  // namespace game
