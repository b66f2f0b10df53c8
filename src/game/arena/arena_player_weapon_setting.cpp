/*
 * Makes the authored soldier weapon available in two ways: its fields by name through reflection,
 * and the component itself through the world's instance lookup.
 */
#include "game/arena/arena_player_weapon_setting.h"

namespace game {

// Each name is a plain string tied to a member pointer, so renaming a member leaves the reflected
// name as it was.
VT_REFLECT(ArenaPlayerWeaponSetting) {
    type.Field("Type", &ArenaPlayerWeaponSetting::Type)
        .Field("Pistol", &ArenaPlayerWeaponSetting::Pistol)
        .Field("Shotgun", &ArenaPlayerWeaponSetting::Shotgun)
        .Field("UZI", &ArenaPlayerWeaponSetting::UZI)
        .Field("Auto", &ArenaPlayerWeaponSetting::Auto)
        .Field("Rifle", &ArenaPlayerWeaponSetting::Rifle)
        .Field("Machine", &ArenaPlayerWeaponSetting::Machine)
        .Field("GlobalBulletSpeed", &ArenaPlayerWeaponSetting::GlobalBulletSpeed)
        .Field("Damage", &ArenaPlayerWeaponSetting::Damage)
        .Field("FireRate", &ArenaPlayerWeaponSetting::FireRate)
        .Field("BulletPerShot", &ArenaPlayerWeaponSetting::BulletPerShot)
        .Field("SpreadAngle", &ArenaPlayerWeaponSetting::SpreadAngle)
        .Field("MagazineSize", &ArenaPlayerWeaponSetting::MagazineSize)
        .Field("ReloadingDelay", &ArenaPlayerWeaponSetting::ReloadingDelay)
        .Field("Accuracy", &ArenaPlayerWeaponSetting::Accuracy)
        .Field("SearchDistance", &ArenaPlayerWeaponSetting::SearchDistance);
}

// Instance() relies on this registration, so it finds the component only after Awake has run.
void ArenaPlayerWeaponSetting::Awake() {
    GetWorld().RegisterInstance(*this);
}

}  // namespace game
