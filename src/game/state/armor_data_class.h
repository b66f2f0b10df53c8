#pragma once
// The character's saved armour: which of the five parts are worn, their levels and the upgrade cursor.

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace game {

struct ArmorDataClass {
    static constexpr std::size_t kPartCount = 5;

    std::array<bool, kPartCount> havingArmor{false, true, true, true, false};
    std::array<int32_t, kPartCount> armorLevels{1, 1, 1, 1, 1};  // a worn part holds level x 3 shield points
    int32_t CurrentUpgradedArmorType = 0;                        // the part the next upgrade raises
    int32_t TotalArmorLevel = 1;                                 // one more than the upgrades bought

    bool operator==(const ArmorDataClass&) const = default;

    nlohmann::ordered_json ToJson() const;
    // Starts from the defaults; see MemberReader for what a missing or damaged member does.
    static ArmorDataClass FromJson(const nlohmann::json& json);
};

}  // namespace game
