#pragma once
// One arena or tutorial enemy's hand-set configuration: its health, armour and weapon, applied once
// before the first frame instead of the level scaling of the normal game.

#include <cstdint>

#include "game/arena/model_lists.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class EnemySystemHolder;
class Weapon;

class ArenaEnemySettings : public vt::Component {
    VT_TYPE(ArenaEnemySettings, vt::Component)

public:
    int32_t Health = 0;
    float Armor = 0;
    WeaponType Type = WeaponType::Pistol;
    // Only the field of Type counts.
    PistolList Pistol = PistolList::none;
    ShotgunList Shotgun = ShotgunList::none;
    UZIList UZI = UZIList::none;
    AutoList Auto = AutoList::none;
    RifleList Rifle = RifleList::none;
    MachineList Machine = MachineList::none;
    vt::Ref<EnemySystemHolder> _system;

    // The last one created.
    static ArenaEnemySettings* Instance(const vt::World& world) {
        return world.Instance<ArenaEnemySettings>();
    }

    // The weapon template this enemy is armed with in a scene of the given kind: Type's own model in the
    // arena, the pistol model (whatever Type says) in the guided tutorial; null without one.
    Weapon* ChosenWeapon(bool tutorial) const;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
