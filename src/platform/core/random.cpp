/*
 * Expands one 64-bit seed into two words of state, which every draw advances through the same
 * generator. Float draws scale a single output, while integer draws reduce one by remainder.
 */
#include "platform/core/random.h"

namespace vt {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    // The two outputs come from different counter values through an invertible mix, so they cannot
    // both be zero, a state xorshift would never leave.
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

uint64_t Random::NextU64() {  // xorshift128+
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int32_t Random::Range(int32_t min, int32_t max) {
    // An empty range returns before drawing, so it leaves the sequence where it was.
    if (max <= min) return min;
    // Widened first because the difference can exceed int32_t. For min -2 and max 3 the span is 5,
    // and a draw of 13 gives 13 % 5 = 3, hence 1.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(NextU64() % span));
}

}  // namespace vt
