/*
 * Runs delayed method calls and routines against the world's clock. Calls sit in a heap ordered by
 * due time; routines sit in reusable slots, with a separate list holding their start order. Step
 * runs the due calls first and the routines after them. Called code may start, stop or cancel work
 * meanwhile, so stopped routines are only marked at first: their objects outlive any step in
 * progress, and their slots are recycled at the end of Step.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace vt {

bool Scheduler::Later(const Call& a, const Call& b) {
    // The standard heap functions keep the greatest element in front, so ordering by "later" puts
    // the earliest call there. Calls due at the same time run in the order they were made.
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

void Scheduler::Invoke(Component& target, const MethodInfo& method, double delay) {
    // A negative delay counts as zero. The frame number is stored so that Step can hold back a
    // call made in the current frame.
    calls_.push_back({Ref<Component>(target), &method, world_.Time() + std::max(0.0, delay),
                      world_.FrameCount(), sequence_++});
    std::push_heap(calls_.begin(), calls_.end(), Later);
    // Must match the number of queued calls for this target, since CancelInvoke and IsInvoking
    // skip the search when it is zero.
    ++target.pendingInvokes_;
}

void Scheduler::RemoveCallsIf(const std::function<bool(const Call&)>& pred) {
    auto end = std::remove_if(calls_.begin(), calls_.end(), [&](const Call& c) {
        if (!pred(c)) return false;
        // The count lives in the target, so there is nothing to lower once the target no longer
        // resolves.
        if (Component* t = c.target.Get()) --t->pendingInvokes_;
        return true;
    });
    if (end == calls_.end()) return;
    calls_.erase(end, calls_.end());
    // Removal shifts elements and breaks the heap order, which push_heap and pop_heap rely on.
    std::make_heap(calls_.begin(), calls_.end(), Later);
}

void Scheduler::CancelInvoke(Component& target, std::string_view method) {
    if (target.pendingInvokes_ == 0) return;
    ObjectId id = target.Id();
    // An empty method name cancels every call queued for the target.
    RemoveCallsIf(
        [&](const Call& c) { return c.target.Id() == id && (method.empty() || c.method->name == method); });
}

bool Scheduler::IsInvoking(const Component& target, std::string_view method) const {
    if (target.pendingInvokes_ == 0) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.target.Id() == target.Id() && (method.empty() || c.method->name == method);
    });
}

// Runs the routine's first step before returning. The handle is empty if that step ends the
// routine or stops it.
RoutineHandle Scheduler::Start(Component& host, std::unique_ptr<Routine> routine) {
    // Deactivation drops a host's routines, so one started on an inactive host would never be dropped.
    if (!host.GetGameObject().ActiveInHierarchy() || !host.Alive()) {
        Log::Warning("StartRoutine: '" + host.GetGameObject().name +
                     "' is inactive; the routine is not started");
        return {};
    }
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.routine = std::move(routine);
    slot.host = Ref<Component>(host);
    slot.running = true;
    // Listed before the first step, so that stopping the host's routines from inside it stops this one.
    order_.push_back(index);
    // Taken before the step, so the check after it notices a stop even if the slot has moved on to
    // another generation.
    RoutineHandle handle{index, slot.generation};
    RoutineStep step = RunStep(*slot.routine);
    if (!IsRunning(handle)) return {};
    // Looked up again by index, because the step may have started other routines and grown the
    // vector, leaving the earlier reference dangling.
    if (!Schedule(slots_[index], step)) {
        Release(index);
        return {};
    }
    return handle;
}

RoutineStep Scheduler::RunStep(Routine& routine) {
    // Steps nest when a routine starts another from inside its own step. Stopped routines are
    // destroyed only when the outermost step has returned, as any of them may still be on the call
    // stack.
    ++stepDepth_;
    RoutineContext ctx{world_, world_.DeltaTime()};
    RoutineStep step = routine.Step(ctx);
    if (--stepDepth_ == 0) {
        // One at a time: a routine's destructor may stop others.
        while (!retired_.empty()) {
            std::unique_ptr<Routine> dying = std::move(retired_.back());
            retired_.pop_back();
        }
    }
    return step;
}

bool Scheduler::Schedule(Slot& slot, RoutineStep step) {
    // Step skips a slot stamped with the current frame, so even a zero wait resumes no earlier
    // than the next one.
    slot.frame = world_.FrameCount();
    switch (step.kind) {
        case RoutineStep::Kind::End:
            return false;
        case RoutineStep::Kind::NextFrame:
            slot.resumeAt = world_.Time();
            return true;
        case RoutineStep::Kind::Wait:
            // At time 10.0, a wait of 0.5 resumes on the first later frame whose time reaches
            // 10.5.
            slot.resumeAt = world_.Time() + std::max(0.0, step.seconds);
            return true;
    }
    return false;
}

void Scheduler::Release(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.running) return;
    slot.running = false;
    // Handles carry the generation they were issued with, so raising it makes the outstanding ones
    // read as stopped.
    ++slot.generation;
    slot.host.Reset();
    // Parked here rather than in the free list, because the index still stands in the start order
    // until Step prunes it.
    released_.push_back(index);
    // Freed last: a routine's destructor may reach back into the scheduler.
    std::unique_ptr<Routine> dying = std::move(slot.routine);
    // With no step running, the routine is destroyed on return from here instead.
    if (stepDepth_ > 0) retired_.push_back(std::move(dying));
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    return h.index != 0 && h.index < slots_.size() && slots_[h.index].running &&
           slots_[h.index].generation == h.generation;
}

void Scheduler::Stop(RoutineHandle h) {
    if (IsRunning(h)) Release(h.index);
}

size_t Scheduler::RunningRoutines() const {
    // The start order can still list stopped routines until the next Step, so they are filtered
    // out.
    return static_cast<size_t>(std::count_if(order_.begin(), order_.end(),
                                             [this](uint32_t index) { return slots_[index].running; }));
}

void Scheduler::StopAll(const Component& host) {
    // By index: a routine's destructor may start another.
    for (size_t i = 0; i < order_.size(); ++i) {
        const uint32_t index = order_[i];
        // Compares stored ids instead of resolving them, so it also matches a host that is already
        // unregistered.
        if (slots_[index].running && slots_[index].host.Id() == host.Id()) Release(index);
    }
}

void Scheduler::Forget(Component& target) {
    StopAll(target);
    if (target.pendingInvokes_ > 0) {
        ObjectId id = target.Id();
        RemoveCallsIf([&](const Call& c) { return c.target.Id() == id; });
        // RemoveCallsIf lowers the count only for a target that still resolves, so it is cleared
        // here for one that does not.
        target.pendingInvokes_ = 0;
    }
}

void Scheduler::Step() {
    const double now = world_.Time();
    const uint64_t frame = world_.FrameCount();

    // Delayed calls, earliest first. One made in this frame waits for the next, even with no delay.
    held_.clear();
    // The small tolerance lets a call run on time when rounding in the summed times puts it just
    // past now.
    while (!calls_.empty() && calls_.front().due <= now + 1e-9) {
        std::pop_heap(calls_.begin(), calls_.end(), Later);
        // Copied out and removed before the call, since the method may queue or cancel calls and
        // so change the heap.
        Call call = calls_.back();
        calls_.pop_back();
        if (call.frame == frame) {
            // Kept outside the heap until the loop ends; pushed straight back, it would be due
            // again at once and the loop would not finish.
            held_.push_back(call);
            continue;
        }
        if (Component* target = call.target.Get()) {
            // Lowered first, so that inside the method IsInvoking no longer counts this call.
            --target->pendingInvokes_;
            call.method->call(target, MethodArg{});
        }
    }
    for (const Call& call : held_) {
        calls_.push_back(call);
        std::push_heap(calls_.begin(), calls_.end(), Later);
    }

    // Routines, in start order; ones started during this pass wait for the next frame.
    stepping_.assign(order_.begin(), order_.end());
    // Walks a copy, because a step can start routines and so append to the start order.
    for (uint32_t index : stepping_) {
        Slot& slot = slots_[index];
        if (!slot.running || slot.frame == frame || slot.resumeAt > now + 1e-9) continue;
        // The host no longer resolves, so the routine is dropped without another step.
        if (!slot.host) {
            Release(index);
            continue;
        }
        uint32_t generation = slot.generation;
        RoutineStep step = RunStep(*slot.routine);
        Slot& after = slots_[index];  // the vector may have grown during the step
        // The step may have stopped its own routine; its slot is then already released and must
        // not be scheduled.
        if (!after.running || after.generation != generation) continue;
        if (!Schedule(after, step)) Release(index);
    }
    std::erase_if(order_, [this](uint32_t index) { return !slots_[index].running; });
    // Slots are reused only now, so that no index stands twice in the start order.
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
}

}  // namespace vt
