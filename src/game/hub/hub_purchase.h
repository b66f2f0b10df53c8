#pragma once
// What every hub shop shares: paying from the saved balance without ever going below zero, adding an owned
// weapon skin to its having code, the per-category skin records and the price of a model.

#include <cstdint>

#include "game/state/weapon_data_class.h"
#include "game/weapons/weapon_type.h"

namespace game {

// Takes `price` from `money` when it is covered (compared in 64 bits) and says whether it was paid.
bool TryPay(int32_t& money, int64_t price);
// The having code with skin `skin` (1 to 5) owned as well; an owned skin leaves it as it is. Saturates.
int32_t AddSkinToCode(int32_t code, int skin);
// A model's worn skin and having code in the record, or null for a category or model it does not hold.
int32_t* FavouriteSkin(WeaponDataClass& data, WeaponType type, int model);
int32_t* HavingSkinsCode(WeaponDataClass& data, WeaponType type, int model);
// A model's price in the record (0 for one it does not hold).
float ModelPrice(const WeaponDataClass& data, WeaponType type, int model);

}  // namespace game
