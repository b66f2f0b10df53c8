#pragma once
// Seeded random source: one per world, so the same seed plays the same game.

#include <cstdint>

namespace vt {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max), the upper end excluded; returns min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    // Uniform in [0, 1], both ends included.
    float Value();
    uint64_t NextU64();

private:
    uint64_t state_[2] = {};
};

}  // namespace vt
