/*
 * Maps a weapon category to views of its five arrays in the saved collection. The spans own
 * nothing: writing through one changes the record itself, and they are usable only as long as that
 * record lives.
 */
#include "game/hub/category_records.h"

namespace game {

CategoryRecords CategoryRecords::Of(WeaponDataClass& d, WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            // The order must follow the struct's fields: unlock levels, levels and skins have the
            // same element type, so swapping them would still compile.
            return {d.havingPistols, d.pistolPrices, d.pistolUnlockLevels, d.pistolLevels,
                    d.pistolFavouriteSkins};
        case WeaponType::Shotgun:
            return {d.havingShotguns, d.shotgunPrices, d.shotgunUnlockLevels, d.shotgunLevels,
                    d.shotgunFavouriteSkins};
        case WeaponType::Semi:
            return {d.havingUZIs, d.uziPrices, d.uziUnlockLevels, d.uziLevels, d.uziFavouriteSkins};
        case WeaponType::Auto:
            return {d.havingAutos, d.autoPrices, d.autoUnlockLevels, d.autoLevels, d.autoFavouriteSkins};
        case WeaponType::Rifle:
            return {d.havingRifles, d.riflePrices, d.rifleUnlockLevels, d.rifleLevels, d.rifleFavouriteSkins};
        case WeaponType::Machine:
            // Machine guns come in four models; the longer price and skin arrays keep unused tails.
            return {d.havingMachines, std::span(d.machinePrices).first(WeaponDataClass::kMachineModelCount),
                    d.machineUnlockLevels, d.machineLevels,
                    std::span(d.machineFavouriteSkins).first(WeaponDataClass::kMachineModelCount)};
    }
    // Reached by a number cast to no known category; Count() is then 0 and Valid() refuses every
    // model.
    return {};
}

}  // namespace game
