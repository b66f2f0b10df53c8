#pragma once
// Opens an authored room scene as a returning player reaches it: the boot scene with its long-lived
// objects first, then the room, on a save past the guided tutorial at `level` and `room` (level 0: the
// tutorial levels, not yet passed). Failures are reported to the running test.

#include <cstdint>
#include <functional>
#include <string>

#include "support/test_world.h"

namespace game {
class GlobalGameManager;
}

namespace test {

// The game state once the room is open, or null after reporting why it did not open cleanly. `before`
// changes the saved progress further before the room opens.
game::GlobalGameManager* OpenAuthoredRoom(TestWorld& w, const std::string& scene, int32_t level, int32_t room,
                                          const std::function<void(game::GlobalGameManager&)>& before = {});

}  // namespace test
