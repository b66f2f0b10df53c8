#pragma once
// The kind of a room scene, authored per scene.

#include "platform/core/reflection.h"

namespace game {

enum class GameState { Default = 0, Arena = 1, Tutorial = 2 };
VT_ENUM(GameState, Default, Arena, Tutorial)

}  // namespace game
