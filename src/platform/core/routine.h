#pragma once
// A routine is a small state machine that the world steps once per frame, after the per-frame callbacks.
// Each step says what comes next: end, resume on the next frame, or resume after a wait in game time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace vt {

class World;

struct RoutineStep {
    enum class Kind { End, NextFrame, Wait };
    Kind kind = Kind::End;
    double seconds = 0;

    static RoutineStep End() { return {Kind::End, 0}; }
    static RoutineStep NextFrame() { return {Kind::NextFrame, 0}; }
    // Resumed on the first frame at which `seconds` of game time have passed; never in the same frame.
    static RoutineStep Wait(double seconds) { return {Kind::Wait, seconds}; }
};

struct RoutineContext {
    World& world;
    float deltaTime;  // the frame time of the frame being stepped (scaled)
};

class Routine {
public:
    virtual ~Routine() = default;
    virtual RoutineStep Step(RoutineContext& ctx) = 0;

    // Routines come and go by the hundred (every slide of a screen, each camera shake, each breaking
    // crate): their memory is kept for reuse in size classes, so a steady stream of them allocates
    // nothing once warm. The memory of a routine larger than the largest class comes from the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};

// A routine from a callable; state lives in the callable's captures.
class LambdaRoutine final : public Routine {
public:
    explicit LambdaRoutine(std::function<RoutineStep(RoutineContext&)> fn) : fn_(std::move(fn)) {}
    RoutineStep Step(RoutineContext& ctx) override { return fn_(ctx); }

private:
    std::function<RoutineStep(RoutineContext&)> fn_;
};

inline std::unique_ptr<Routine> MakeRoutine(std::function<RoutineStep(RoutineContext&)> fn) {
    return std::make_unique<LambdaRoutine>(std::move(fn));
}

// Handle to a started routine; empty once it ended or was stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
};

}  // namespace vt
