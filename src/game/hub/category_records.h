#pragma once
// One category's entries in the saved weapon collection, side by side, so the hub reads and writes
// "the displayed model's price, level, skin" without a switch at every use.

#include <cstddef>
#include <cstdint>
#include <span>

#include "game/state/weapon_data_class.h"
#include "game/weapons/weapon_type.h"

namespace game {

struct CategoryRecords {
    std::span<bool> owned;
    std::span<float> prices;
    std::span<int32_t> unlockLevels;
    std::span<int32_t> levels;
    std::span<int32_t> skins;

    std::size_t Count() const { return owned.size(); }
    bool Valid(int32_t model) const { return model >= 0 && static_cast<std::size_t>(model) < Count(); }

    // Empty spans for a value outside the six categories.
    static CategoryRecords Of(WeaponDataClass& data, WeaponType type);
};

}  // namespace game
