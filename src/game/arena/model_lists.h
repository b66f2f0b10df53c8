#pragma once
// The model lists of the arena and play-testing settings: each value is a model number within its
// category (the template index is the value - 1); none = 0 names no model.

#include <cstdint>

#include "game/weapons/weapon_type.h"
#include "platform/core/reflection.h"

namespace game {

enum class PistolList {
    none = 0,
    n1_PM = 1,
    n2_ColtPython = 2,
    n3_DesertEagle = 3,
    n4_Glock18 = 4,
    n5_Beretta = 5,
    n6_TT = 6,
    n7_1911 = 7,
    n8_FiveSeveN = 8,
    n9_Beretta93r = 9
};
VT_ENUM(PistolList, none, n1_PM, n2_ColtPython, n3_DesertEagle, n4_Glock18, n5_Beretta, n6_TT, n7_1911,
        n8_FiveSeveN, n9_Beretta93r)

enum class ShotgunList {
    none = 0,
    n1_Remington870 = 1,
    n2_Saiga12 = 2,
    n3_Origin12 = 3,
    n4_SawOff = 4,
    n5_LeverAction = 5,
    n6_1912TrenchGun = 6,
    n7_Remington1100 = 7,
    n8_DoubleBarrelSawOff = 8,
    n9_KelTecKS7 = 9
};
VT_ENUM(ShotgunList, none, n1_Remington870, n2_Saiga12, n3_Origin12, n4_SawOff, n5_LeverAction,
        n6_1912TrenchGun, n7_Remington1100, n8_DoubleBarrelSawOff, n9_KelTecKS7)

enum class UZIList {
    none = 0,
    n1_TMP = 1,
    n2_UZI = 2,
    n3_PP91 = 3,
    n4_HKUMP = 4,
    n5_CZScorpionEVO3 = 5,
    n6_MP5 = 6,
    n7_MAC10 = 7,
    n8_P90 = 8,
    n9_KrissVector = 9
};
VT_ENUM(UZIList, none, n1_TMP, n2_UZI, n3_PP91, n4_HKUMP, n5_CZScorpionEVO3, n6_MP5, n7_MAC10, n8_P90,
        n9_KrissVector)

enum class AutoList {
    none = 0,
    n1_AK74U = 1,
    n2_AK47 = 2,
    n3_FNScar = 3,
    n4_M4A1 = 4,
    n5_AUG = 5,
    n6_AK74 = 6,
    n7_AK103 = 7,
    n8_HKG36 = 8,
    n9_AR15 = 9
};
VT_ENUM(AutoList, none, n1_AK74U, n2_AK47, n3_FNScar, n4_M4A1, n5_AUG, n6_AK74, n7_AK103, n8_HKG36, n9_AR15)

enum class RifleList {
    none = 0,
    n1_M24 = 1,
    n2_MosinNagant = 2,
    n3_AW50 = 3,
    n4_SVD = 4,
    n5_DVL10 = 5,
    n6_Kar98 = 6,
    n7_SSG3000 = 7,
    n8_AWM = 8,
    n9_M82 = 9
};
VT_ENUM(RifleList, none, n1_M24, n2_MosinNagant, n3_AW50, n4_SVD, n5_DVL10, n6_Kar98, n7_SSG3000, n8_AWM,
        n9_M82)

enum class MachineList { none = 0, n1_MG42 = 1, n2_PKM = 2, n3_M60 = 3, n4_Vulkan = 4 };
VT_ENUM(MachineList, none, n1_MG42, n2_PKM, n3_M60, n4_Vulkan)

// The model number of the category's field of settings that author one model field per category
// (`Pistol`, `Shotgun`, `UZI`, `Auto`, `Rifle`, `Machine`); 0 for a type outside WeaponType.
template <class Settings>
int32_t ModelOf(const Settings& s, WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            return static_cast<int32_t>(s.Pistol);
        case WeaponType::Shotgun:
            return static_cast<int32_t>(s.Shotgun);
        case WeaponType::Semi:
            return static_cast<int32_t>(s.UZI);
        case WeaponType::Auto:
            return static_cast<int32_t>(s.Auto);
        case WeaponType::Rifle:
            return static_cast<int32_t>(s.Rifle);
        case WeaponType::Machine:
            return static_cast<int32_t>(s.Machine);
    }
    return 0;
}

// The template index of `Type`'s model: model - 1, and 0 for a `Type` outside WeaponType.
template <class Settings>
int32_t ModelNumOf(const Settings& s) {
    const int value = static_cast<int>(s.Type);
    if (value < 0 || value >= kWeaponTypeCount) return 0;
    return ModelOf(s, s.Type) - 1;
}

}  // namespace game
