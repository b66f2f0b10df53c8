/*
 * Forwards a component's delayed calls and routines to the world's scheduler, passing the
 * component itself as their host. The component keeps its enabled flag and tells the world when
 * that changes.
 */
#include "platform/core/component.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace vt {

VT_REFLECT(Component) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the world; a real change is stored first, so
    // the world sees the new value.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GetWorld().OnEnabledChanged(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    // Looked up on the object's actual type; an unknown name is logged and nothing is scheduled.
    const MethodInfo* m = GetType().FindMethod(method);
    if (!m) {
        Log::Warning("Invoke: " + GetType().name + " has no method '" + std::string(method) + "'");
        return;
    }
    GetWorld().GetScheduler().Invoke(*this, *m, delay);
}

void Component::CancelInvoke(std::string_view method) {
    GetWorld().GetScheduler().CancelInvoke(*this, method);
}
void Component::CancelInvoke() {
    GetWorld().GetScheduler().CancelInvoke(*this, {});
}
bool Component::IsInvoking(std::string_view method) const {
    return GetWorld().GetScheduler().IsInvoking(*this, method);
}

RoutineHandle Component::StartRoutine(std::unique_ptr<Routine> routine) {
    return GetWorld().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    GetWorld().GetScheduler().Stop(handle);
    // Clears the caller's handle so that it no longer names the stopped routine.
    handle = {};
}

void Component::StopAllRoutines() {
    GetWorld().GetScheduler().StopAll(*this);
}

}  // namespace vt
