#pragma once
// The steps of the two guided hub tours: 0 to 6 the first (a pistol bought, upgraded and made the
// favourite), 7 to 14 the second (a shotgun upgrade and the first armour).

#include <cstdint>

#include "platform/core/reflection.h"

namespace game {

enum class HubTutorialStates : int32_t {
    GoToWeapon = 0,
    SwipePistol = 1,
    BuyPistol = 2,
    UpgradePistol = 3,
    Favourite = 4,
    BackButtonFromPistol = 5,
    PlayButton = 6,
    GoToWeaponToBuyShotgun = 7,
    SwipeToShotguns = 8,
    UpgradeShotgun = 9,
    BackButtonFromShotguns = 10,
    GoToCharacter = 11,
    UpgradeArmor = 12,
    BackButtonFromCharacter = 13,
    PlayButton2 = 14
};
VT_ENUM(HubTutorialStates, GoToWeapon, SwipePistol, BuyPistol, UpgradePistol, Favourite, BackButtonFromPistol,
        PlayButton, GoToWeaponToBuyShotgun, SwipeToShotguns, UpgradeShotgun, BackButtonFromShotguns,
        GoToCharacter, UpgradeArmor, BackButtonFromCharacter, PlayButton2)

}  // namespace game
