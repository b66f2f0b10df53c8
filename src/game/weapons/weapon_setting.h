#pragma once
// The stat record of one weapon model, authored as a data record ("type": "WeaponSetting"). The base record
// is shared by every copy of the model and never written; a weapon keeps its own active copy with the
// stats of its upgrade level (Weapon::UpdateWeaponSettings).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/assets.h"

namespace game {

class Bullet;

class WeaponSetting final : public vt::DataAsset {
    VT_TYPE(WeaponSetting, vt::DataAsset)

public:
    std::string WeaponName;
    int32_t Number = 1;  // model number within the category, from 1
    float Damage = 0;    // carried by each bullet
    float FireRate = 0;  // shortest time in seconds between two shots
    float BulletSpeed = 0;
    int32_t MagazineSize = 0;
    int32_t BulletPerShot = 1;
    float ReloadingDelay = 0;
    float Accuracy = 0;  // lateral miss radius at the target; smaller is more accurate
    float ShakeAmplitude = 1;
    float SearchDistance = 40;
    float SpreadAngle = 0;  // degrees, of a shot of several bullets
    // A data record cannot name a prefab template, so content leaves it empty; weapons hold the
    // templates they fire.
    vt::Ref<Bullet> _bullet;

    // The stats in force at an upgrade level: k = (level - 1) / 40 + 1 scales damage and magazine up and
    // the shot interval, reload time and inaccuracy down; the rest is the base. Name and model number
    // stay in the base record. Levels start at 1, so a damaged lower level counts as 1.
    static std::unique_ptr<WeaponSetting> ForLevel(const WeaponSetting& base, int level);
};

}  // namespace game
