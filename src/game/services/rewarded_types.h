#pragma once
// The reasons the game gives the ads facade: a rewarded video's reason decides its payout, and both
// kinds are reported under the reason's name as the placement.

#include <cstdint>

namespace game {

enum class RewardedTypes : int32_t {
    Revive = 0,
    PlayerLevelX2Reward = 1,
    FinishX2Reward = 2,
    UpgradeWeapon = 3,
    UpgradeArmor = 4,
    ExtraAbility = 5,
    BonusWeapon = 6,
};

enum class InterstitialTypes : int32_t { Finish = 0, BetweenLevels = 1, Restart = 2 };

// The placement names: the value's name, letter for letter.
const char* PlacementName(RewardedTypes type);
const char* PlacementName(InterstitialTypes type);

}  // namespace game
