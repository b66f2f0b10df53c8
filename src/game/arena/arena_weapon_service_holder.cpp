/*
 * Keeps one list of weapon templates per category and hands out single entries by category and
 * zero-based index. Awake registers the holder, so callers reach it through Instance and must be
 * ready for a null holder as well as a null weapon.
 */
#include "game/arena/arena_weapon_service_holder.h"

#include "game/weapons/weapon.h"

namespace game {

VT_REFLECT(ArenaWeaponServiceHolder) {
    type.Field("Pistols", &ArenaWeaponServiceHolder::Pistols)
        .Field("Shotguns", &ArenaWeaponServiceHolder::Shotguns)
        .Field("UZIs", &ArenaWeaponServiceHolder::UZIs)
        .Field("Autos", &ArenaWeaponServiceHolder::Autos)
        .Field("Rifles", &ArenaWeaponServiceHolder::Rifles)
        .Field("Machines", &ArenaWeaponServiceHolder::Machines);
}

void ArenaWeaponServiceHolder::Awake() {
    GetWorld().RegisterInstance(*this);
}

Weapon* ArenaWeaponServiceHolder::GetWeapon(WeaponType type, int32_t modelNum) const {
    // Starting from the pistols covers both WeaponType::Pistol and unlisted values, which fall to
    // default. Semi reads the UZIs list, so Semi with index 1 returns its second entry, model 2.
    const WeaponList* list = &Pistols;
    switch (type) {
        case WeaponType::Shotgun:
            list = &Shotguns;
            break;
        case WeaponType::Semi:
            list = &UZIs;
            break;
        case WeaponType::Auto:
            list = &Autos;
            break;
        case WeaponType::Rifle:
            list = &Rifles;
            break;
        case WeaponType::Machine:
            list = &Machines;
            break;
        default:
            break;
    }
    // A model of none (index -1) or past the list has no template.
    if (modelNum < 0 || static_cast<size_t>(modelNum) >= list->size()) return nullptr;
    return (*list)[static_cast<size_t>(modelNum)].Get();
}

}  // namespace game
