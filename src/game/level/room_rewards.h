#pragma once
// What finishing the last room of a level, or dying, pays: money and experience grown from the pickups
// collected over the game by the level number. Results truncate toward zero and saturate.

#include <cstdint>

namespace game {

struct RoomRewards {
    int32_t money = 0;
    int32_t exp = 0;
    bool operator==(const RoomRewards&) const = default;
};

// The finish of room 5: the tutorial levels (level 0) and the first level pay fixed amounts.
RoomRewards FinishRewards(int32_t level, int32_t collectedMoney, int32_t collectedExp);
// A death in a regular room; other kinds of room pay nothing.
RoomRewards GameOverRewards(int32_t level, int32_t collectedMoney, int32_t collectedExp);

}  // namespace game
