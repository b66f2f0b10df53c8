#include "game/level/room_rewards.h"

#include <cmath>

#include "game/state/truncate_to_int32.h"

namespace game {

namespace {

// count × factor × e^(level × growth) in single precision, the count times the factor first. Nothing
// collected pays nothing at any level (0 × an overflowing exponential would otherwise be undefined).
int32_t GrownReward(int32_t count, float factor, int32_t level, float growth) {
    const float base = static_cast<float>(count) * factor;
    if (base == 0) return 0;
    return TruncateToInt32(base * std::exp(static_cast<float>(level) * growth));
}

int32_t GrownMoney(int32_t level, int32_t collectedMoney) {
    return GrownReward(collectedMoney, 4.4652f, level, 0.3805f);
}

}  // namespace

RoomRewards FinishRewards(int32_t level, int32_t collectedMoney, int32_t collectedExp) {
    if (level == 0) return {1000, 120};
    if (level == 1) return {2000, 240};
    return {GrownMoney(level, collectedMoney), GrownReward(collectedExp, 0.611f, level, 0.5206f)};
}

RoomRewards GameOverRewards(int32_t level, int32_t collectedMoney, int32_t collectedExp) {
    return {GrownMoney(level, collectedMoney), GrownReward(collectedExp, 0.5726f, level, 0.5754f)};
}

}  // namespace game
