#pragma once
// Named delayed calls and routines. Both are stepped once per frame, after the per-frame callbacks;
// nothing scheduled in a frame runs in that same frame. Storage is reused, so a steady stream of calls
// and running routines allocates nothing per frame.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace vt {

class Component;
class World;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& target, const MethodInfo& method, double delay);
    void CancelInvoke(Component& target, std::string_view method);  // empty name: all of target
    bool IsInvoking(const Component& target, std::string_view method) const;
    size_t PendingCalls() const { return calls_.size(); }

    RoutineHandle Start(Component& host, std::unique_ptr<Routine> routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& host);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningRoutines() const;

    // Runs the due calls and routines of the current frame.
    void Step();
    // Called when a component goes away: its calls are dropped and its routines stopped.
    void Forget(Component& target);

private:
    struct Call {
        Ref<Component> target;
        const MethodInfo* method;
        double due;
        uint64_t frame;  // frame in which it was scheduled
        uint64_t sequence;
    };
    struct Slot {
        std::unique_ptr<Routine> routine;
        Ref<Component> host;
        double resumeAt = 0;
        uint64_t frame = 0;  // frame of the last step
        uint32_t generation = 1;
        bool running = false;
    };
    static bool Later(const Call& a, const Call& b);
    // Applies a step's answer to a slot; false when the routine ended.
    bool Schedule(Slot& slot, RoutineStep step);
    void Release(uint32_t index);
    RoutineStep RunStep(Routine& routine);
    void RemoveCallsIf(const std::function<bool(const Call&)>& pred);

    World& world_;
    std::vector<Call> calls_;  // binary heap, earliest first
    std::vector<Call> held_;
    uint64_t sequence_ = 0;
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // index 0 unused: an empty handle
    std::vector<uint32_t> free_;
    std::vector<uint32_t> released_;  // freed since the last step, reusable after it
    std::vector<uint32_t> order_;     // running routines, in start order
    std::vector<uint32_t> stepping_;
    // A routine stopped while a step is running (its own, say) is freed once that step has returned.
    int stepDepth_ = 0;
    std::vector<std::unique_ptr<Routine>> retired_;
};

}  // namespace vt
