#pragma once
// The saved weapon collection: per category and model what is owned, prices, unlock levels, upgrade
// levels, worn and owned skins, and the favourite model of each category. Index = model number - 1;
// categories follow WeaponType (pistol, shotgun, UZI, auto, rifle, machine).

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace game {

struct WeaponDataClass {
    static constexpr std::size_t kModelCount = 9;
    static constexpr std::size_t kMachineModelCount = 4;
    static constexpr std::size_t kCategoryCount = 6;
    static constexpr int kSkinsPerModel = 6;

    template <class T>
    using PerModel = std::array<T, kModelCount>;
    template <class T>
    using PerMachine = std::array<T, kMachineModelCount>;

    PerModel<bool> havingPistols{true};
    PerModel<bool> havingShotguns{true};
    PerModel<bool> havingUZIs{true};
    PerModel<bool> havingAutos{true};
    PerModel<bool> havingRifles{true};
    PerMachine<bool> havingMachines{};

    // Stored in model order, which is not price order.
    PerModel<float> pistolPrices{800, 1000, 1400, 1200, 1600, 2000, 2200, 4000, 5000};
    PerModel<float> shotgunPrices{1500, 2000, 2400, 3000, 3500, 4500, 5000, 6500, 7500};
    PerModel<float> uziPrices{2500, 3000, 3500, 4000, 4000, 4500, 5000, 8500, 10000};
    PerModel<float> autoPrices{4500, 5500, 5000, 4500, 5000, 7000, 8000, 12000, 15000};
    PerModel<float> riflePrices{5000, 6000, 6500, 7000, 8000, 7000, 10000, 12000, 20000};
    PerModel<float> machinePrices{15000, 20000, 25000, 30000};  // only four models; the rest stay 0

    PerModel<int32_t> pistolUnlockLevels{1, 1, 2, 2, 2, 3, 3, 4, 8};
    PerModel<int32_t> shotgunUnlockLevels{1, 2, 2, 4, 4, 6, 6, 8, 10};
    PerModel<int32_t> uziUnlockLevels{1, 2, 3, 5, 5, 7, 7, 9, 11};
    PerModel<int32_t> autoUnlockLevels{2, 3, 4, 6, 6, 8, 8, 10, 12};
    PerModel<int32_t> rifleUnlockLevels{3, 4, 5, 6, 7, 9, 10, 10, 14};
    PerMachine<int32_t> machineUnlockLevels{5, 10, 15, 20};

    PerModel<int32_t> pistolLevels{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> shotgunLevels{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> uziLevels{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> autoLevels{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> rifleLevels{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> machineLevels{1, 1, 1, 1};

    PerModel<int32_t> pistolFavouriteSkins{};
    PerModel<int32_t> shotgunFavouriteSkins{};
    PerModel<int32_t> uziFavouriteSkins{};
    PerModel<int32_t> autoFavouriteSkins{};
    PerModel<int32_t> rifleFavouriteSkins{};
    PerModel<int32_t> machineFavouriteSkins{};

    // Owned skins as decimal digits: digit 10^n is 1 when skin n is owned; see HasSkin.
    PerModel<int32_t> havingPistolSkins{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> havingShotgunSkins{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> havingUziSkins{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> havingAutoSkins{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerModel<int32_t> havingRifleSkins{1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerMachine<int32_t> havingMachineSkins{1, 1, 1, 1};

    std::array<int32_t, kCategoryCount> favouriteWeapons{};  // model index carried into a level

    bool operator==(const WeaponDataClass&) const = default;

    // Whether an owned-skins code includes skin `skin` (0 to 5). Skin 0 is owned whatever the code says.
    static bool HasSkin(int32_t skinsCode, int skin);

    nlohmann::ordered_json ToJson() const;
    // Starts from the defaults; see MemberReader for what a missing or damaged member does.
    static WeaponDataClass FromJson(const nlohmann::json& json);
};

}  // namespace game
