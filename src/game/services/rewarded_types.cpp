/*
 * Maps each ad reason to a fixed placement name; the strings are literals, so callers may keep the
 * pointer and must not free it.
 */
#include "game/services/rewarded_types.h"

namespace game {

const char* PlacementName(RewardedTypes type) {
    switch (type) {
        case RewardedTypes::Revive:
            return "Revive";
        case RewardedTypes::PlayerLevelX2Reward:
            return "PlayerLevelX2Reward";
        case RewardedTypes::FinishX2Reward:
            return "FinishX2Reward";
        case RewardedTypes::UpgradeWeapon:
            return "UpgradeWeapon";
        case RewardedTypes::UpgradeArmor:
            return "UpgradeArmor";
        case RewardedTypes::ExtraAbility:
            return "ExtraAbility";
        case RewardedTypes::BonusWeapon:
            return "BonusWeapon";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. With no
    // default case, compilers can warn when a new enumerator is not handled.
    return "Unknown";
}

const char* PlacementName(InterstitialTypes type) {
    switch (type) {
        case InterstitialTypes::Finish:
            return "Finish";
        case InterstitialTypes::BetweenLevels:
            return "BetweenLevels";
        case InterstitialTypes::Restart:
            return "Restart";
    }
    return "Unknown";
}

}  // namespace game
