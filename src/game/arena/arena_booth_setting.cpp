/*
 * Turns a booth's authored weapon fields into one offer per slot. Each slot has a type and one
 * model field per weapon family, and SlotOffer uses the type to choose which of those models
 * counts.
 */
#include "game/arena/arena_booth_setting.h"

namespace game {

VT_REFLECT(ArenaBoothSetting) {
    type.Field("Type1", &ArenaBoothSetting::Type1)
        .Field("Type2", &ArenaBoothSetting::Type2)
        .Field("Type3", &ArenaBoothSetting::Type3)
        .Field("Pistol1", &ArenaBoothSetting::Pistol1)
        .Field("Pistol2", &ArenaBoothSetting::Pistol2)
        .Field("Pistol3", &ArenaBoothSetting::Pistol3)
        .Field("Shotgun1", &ArenaBoothSetting::Shotgun1)
        .Field("Shotgun2", &ArenaBoothSetting::Shotgun2)
        .Field("Shotgun3", &ArenaBoothSetting::Shotgun3)
        .Field("UZI1", &ArenaBoothSetting::UZI1)
        .Field("UZI2", &ArenaBoothSetting::UZI2)
        .Field("UZI3", &ArenaBoothSetting::UZI3)
        .Field("Auto1", &ArenaBoothSetting::Auto1)
        .Field("Auto2", &ArenaBoothSetting::Auto2)
        .Field("Auto3", &ArenaBoothSetting::Auto3)
        .Field("Rifle1", &ArenaBoothSetting::Rifle1)
        .Field("Rifle2", &ArenaBoothSetting::Rifle2)
        .Field("Rifle3", &ArenaBoothSetting::Rifle3);
}

// Example: slot 1 with Type2 set to Shotgun yields Shotgun2 as the model, and Pistol2, UZI2, Auto2
// and Rifle2 are ignored. The model is a number within its own family's list, so it has meaning
// only together with the type.
std::optional<ArenaBoothSetting::Offer> ArenaBoothSetting::SlotOffer(size_t slot) const {
    // Must precede the array reads below, which hold three entries each.
    if (slot >= SLOT_COUNT) return std::nullopt;
    const WeaponType types[] = {Type1, Type2, Type3};
    const PistolList pistols[] = {Pistol1, Pistol2, Pistol3};
    const ShotgunList shotguns[] = {Shotgun1, Shotgun2, Shotgun3};
    const UZIList uzis[] = {UZI1, UZI2, UZI3};
    const AutoList autos[] = {Auto1, Auto2, Auto3};
    const RifleList rifles[] = {Rifle1, Rifle2, Rifle3};
    const WeaponType type = types[slot];
    int32_t model = 0;
    switch (type) {
        case WeaponType::Pistol:
            model = static_cast<int32_t>(pistols[slot]);
            break;
        case WeaponType::Shotgun:
            model = static_cast<int32_t>(shotguns[slot]);
            break;
        // Semi takes its model from the UZI fields.
        case WeaponType::Semi:
            model = static_cast<int32_t>(uzis[slot]);
            break;
        case WeaponType::Auto:
            model = static_cast<int32_t>(autos[slot]);
            break;
        case WeaponType::Rifle:
        // Machine has no fields of its own and shares the rifle ones.
        case WeaponType::Machine:
            model = static_cast<int32_t>(rifles[slot]);
            break;
        // A type without a model list makes the slot empty, so callers must check the result
        // before using it.
        default:
            return std::nullopt;
    }
    return Offer{type, model};
}

}  // namespace game
