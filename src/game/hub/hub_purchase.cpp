/*
 * Does the arithmetic and lookups behind hub purchases on data the caller passes in, and keeps no
 * state of its own. TryPay changes the balance in place, while AddSkinToCode returns a new code
 * that the caller has to store. The skin lookups return pointers into the caller's record, so
 * writing through them changes that record.
 */
#include "game/hub/hub_purchase.h"

#include <array>
#include <limits>

namespace game {

namespace {

constexpr int64_t INT32_TOP = std::numeric_limits<int32_t>::max();

// Gives null for a negative or too large model; deducing the array type lets it serve const and
// writable records alike.
template <class Array>
auto* ModelEntry(Array& models, int model) {
    return model >= 0 && static_cast<size_t>(model) < models.size() ? &models[static_cast<size_t>(model)]
                                                                    : nullptr;
}

}  // namespace

// A negative price is refused because subtracting it would add money. A balance of 100 pays 100
// and becomes 0; a price of 101 leaves it at 100.
bool TryPay(int32_t& money, int64_t price) {
    if (price < 0 || static_cast<int64_t>(money) < price) return false;
    money = static_cast<int32_t>(static_cast<int64_t>(money) - price);
    return true;
}

// Skin n adds 10 to the power n, so skin 3 turns code 10 into 1010. Ownership is tested first
// because a second addition would make that digit 2.
int32_t AddSkinToCode(int32_t code, int skin) {
    if (skin <= 0 || skin >= WeaponDataClass::kSkinsPerModel || WeaponDataClass::HasSkin(code, skin))
        return code;
    int64_t weight = 1;
    for (int k = 0; k < skin; ++k) weight *= 10;
    const int64_t sum = static_cast<int64_t>(code) + weight;
    return static_cast<int32_t>(sum > INT32_TOP ? INT32_TOP : sum);
}

int32_t* FavouriteSkin(WeaponDataClass& data, WeaponType type, int model) {
    // Indexed by the value of WeaponType, so the order here must follow the enum; the Semi
    // category uses the uzi fields.
    const std::array<WeaponDataClass::PerModel<int32_t>*, kWeaponTypeCount> worn{
        &data.pistolFavouriteSkins, &data.shotgunFavouriteSkins, &data.uziFavouriteSkins,
        &data.autoFavouriteSkins,   &data.rifleFavouriteSkins,   &data.machineFavouriteSkins};
    const auto category = static_cast<size_t>(type);
    if (category >= worn.size()) return nullptr;
    // The machine guns have four models; their worn skins stay within them.
    if (type == WeaponType::Machine && model >= static_cast<int>(WeaponDataClass::kMachineModelCount))
        return nullptr;
    return ModelEntry(*worn[category], model);
}

int32_t* HavingSkinsCode(WeaponDataClass& data, WeaponType type, int model) {
    switch (type) {
        case WeaponType::Pistol:
            return ModelEntry(data.havingPistolSkins, model);
        case WeaponType::Shotgun:
            return ModelEntry(data.havingShotgunSkins, model);
        case WeaponType::Semi:
            return ModelEntry(data.havingUziSkins, model);
        case WeaponType::Auto:
            return ModelEntry(data.havingAutoSkins, model);
        case WeaponType::Rifle:
            return ModelEntry(data.havingRifleSkins, model);
        case WeaponType::Machine:
            return ModelEntry(data.havingMachineSkins, model);
    }
    return nullptr;
}

// A result of 0 can mean a free model or one not held, and TryPay accepts 0, so callers must check
// the model themselves.
float ModelPrice(const WeaponDataClass& data, WeaponType type, int model) {
    const std::array<const WeaponDataClass::PerModel<float>*, kWeaponTypeCount> prices{
        &data.pistolPrices, &data.shotgunPrices, &data.uziPrices,
        &data.autoPrices,   &data.riflePrices,   &data.machinePrices};
    const auto category = static_cast<size_t>(type);
    if (category >= prices.size()) return 0;
    const float* price = ModelEntry(*prices[category], model);
    return price ? *price : 0;
}

}  // namespace game
