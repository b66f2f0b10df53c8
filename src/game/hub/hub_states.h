#pragma once
// The hub's views. Settings also stands for an open modal window (the starter pack offer).

#include "platform/core/reflection.h"

namespace game {

enum class HubStates {
    Home = 0,
    WeaponList = 1,
    Customize = 2,
    Character = 3,
    CharacterSkin = 4,
    Settings = 5
};
VT_ENUM(HubStates, Home, WeaponList, Customize, Character, CharacterSkin, Settings)

}  // namespace game
