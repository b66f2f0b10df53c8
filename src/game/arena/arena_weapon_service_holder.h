#pragma once
// The weapon templates of an arena scene, by category and model: the arena enemies, the start booth and
// the tutorial arm themselves from here instead of from the game state's lists.

#include <cstdint>
#include <vector>

#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class Weapon;

class ArenaWeaponServiceHolder : public vt::Component {
    VT_TYPE(ArenaWeaponServiceHolder, vt::Component)

public:
    using WeaponList = std::vector<vt::Ref<Weapon>>;
    // In model order: entry i is model i + 1.
    WeaponList Pistols, Shotguns, UZIs, Autos, Rifles, Machines;

    static ArenaWeaponServiceHolder* Instance(const vt::World& world) {
        return world.Instance<ArenaWeaponServiceHolder>();
    }

    // Element modelNum of the type's list (any type outside the list of categories reads the pistols);
    // null when the list has no such element.
    Weapon* GetWeapon(WeaponType type, int32_t modelNum) const;

protected:
    void Awake() override;
};

}  // namespace game
