/*
 * Registers the weapon stat record for reflection, attaches a check of its ranges, and derives the
 * stats of one upgrade level from a base record. ForLevel only reads the base and returns a fresh
 * record that the caller owns, so the shared base stays as it was authored.
 */
#include "game/weapons/weapon_setting.h"

#include <algorithm>

#include "game/state/truncate_to_int32.h"
#include "game/weapons/bullet.h"

namespace game {

namespace {

void CheckSetting(const WeaponSetting& s, vt::LoadContext& ctx) {
    if (s.Number < 1) ctx.Error("Number counts models from 1");
    if (s.FireRate < 0 || s.ReloadingDelay < 0 || s.Accuracy < 0 || s.SpreadAngle < 0)
        ctx.Error("FireRate, ReloadingDelay, Accuracy and SpreadAngle cannot be negative");
    // MagazineSize starts at 0 in the class, so a record that never sets it fails this test.
    if (s.MagazineSize < 1 || s.BulletPerShot < 1)
        ctx.Error("MagazineSize and BulletPerShot must be at least 1");
}

}  // namespace

VT_REFLECT(WeaponSetting) {
    type.Field("WeaponName", &WeaponSetting::WeaponName)
        .Field("Number", &WeaponSetting::Number)
        .Field("Damage", &WeaponSetting::Damage)
        .Field("FireRate", &WeaponSetting::FireRate)
        .Field("BulletSpeed", &WeaponSetting::BulletSpeed)
        .Field("MagazineSize", &WeaponSetting::MagazineSize)
        .Field("BulletPerShot", &WeaponSetting::BulletPerShot)
        .Field("ReloadingDelay", &WeaponSetting::ReloadingDelay)
        .Field("Accuracy", &WeaponSetting::Accuracy)
        .Field("ShakeAmplitude", &WeaponSetting::ShakeAmplitude)
        .Field("SearchDistance", &WeaponSetting::SearchDistance)
        .Field("SpreadAngle", &WeaponSetting::SpreadAngle)
        .Field("_bullet", &WeaponSetting::_bullet)
        .Check(&CheckSetting);
}

std::unique_ptr<WeaponSetting> WeaponSetting::ForLevel(const WeaponSetting& base, int level) {
    // The clamp keeps k at 1 or more, so the divisions below never meet zero: level 1 gives 1,
    // level 21 gives 1.5 and level 41 gives 2.
    const float k = static_cast<float>(std::max(level, 1) - 1) / 40.0f + 1.0f;
    auto active = std::make_unique<WeaponSetting>();
    active->path = base.path;  // a record's path is its name
    // At level 21 a base damage of 10 becomes 15, and a shot interval of 0.3 s becomes 0.2 s.
    active->Damage = k * base.Damage;
    active->FireRate = base.FireRate / k;
    active->BulletSpeed = base.BulletSpeed;
    active->MagazineSize = TruncateToInt32(k * static_cast<float>(base.MagazineSize));
    active->BulletPerShot = base.BulletPerShot;
    active->ReloadingDelay = base.ReloadingDelay / k;
    active->Accuracy = base.Accuracy / k;
    active->ShakeAmplitude = base.ShakeAmplitude;
    active->SearchDistance = base.SearchDistance;
    active->SpreadAngle = base.SpreadAngle;
    return active;
}

}  // namespace game
