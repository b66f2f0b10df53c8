#pragma once
// The soldier's weapon authored for an arena scene: a category and model, and the stats it would fire
// with. Nothing in the game applies them yet; GetWeaponModelNum names the model's template index.

#include <cstdint>

#include "game/arena/model_lists.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class ArenaPlayerWeaponSetting : public vt::Component {
    VT_TYPE(ArenaPlayerWeaponSetting, vt::Component)

public:
    WeaponType Type = WeaponType::Pistol;
    PistolList Pistol = PistolList::none;
    ShotgunList Shotgun = ShotgunList::none;
    UZIList UZI = UZIList::none;
    AutoList Auto = AutoList::none;
    RifleList Rifle = RifleList::none;
    MachineList Machine = MachineList::none;
    float GlobalBulletSpeed = 0;
    float Damage = 0;
    float FireRate = 0;
    int32_t BulletPerShot = 1;
    float SpreadAngle = 20;
    int32_t MagazineSize = 0;
    float ReloadingDelay = 0;
    float Accuracy = 0;
    float SearchDistance = 0;

    static ArenaPlayerWeaponSetting* Instance(const vt::World& world) {
        return world.Instance<ArenaPlayerWeaponSetting>();
    }

    // Type's model - 1; 0 for a Type outside WeaponType.
    int32_t GetWeaponModelNum() const { return ModelNumOf(*this); }

protected:
    void Awake() override;
};

}  // namespace game
