#pragma once
// The saved state of the run in progress: shield and health carried between rooms, collected rewards,
// the weapon category carried, streak counters and a few flags.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace game {

struct ProgressDataClass {
    std::vector<float> CurrentShieldParts = std::vector<float>(5, 0.0f);  // one entry per worn armour part
    float CurrentHealth = 0;
    int32_t CollectedMoney = 0;
    int32_t CollectedExp = 0;
    int32_t CurrentWeaponType = 1;  // weapon category + 1: 1 to 6
    int32_t LoseInRoomCounter = 0;
    int32_t LastAbilityRoomNumber = 0;
    int32_t NoLoseRowCounter = 0;
    bool Tutorial = false;
    bool IsFirstLevel = true;
    bool IsGreenBlood = true;
    bool FirstOfferBuyed = false;
    bool FirstOfferClosed = false;

    bool operator==(const ProgressDataClass&) const = default;

    nlohmann::ordered_json ToJson() const;
    // Starts from the defaults; see MemberReader for what a missing or damaged member does.
    static ProgressDataClass FromJson(const nlohmann::json& json);
};

}  // namespace game
