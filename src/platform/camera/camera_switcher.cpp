/*
 * Holds named camera states and an index of the one in use. Play moves only that index; Live() and
 * CurrentState() look it up again on each call, so edits to states show at once. The component
 * offers itself to the CameraRig while enabled.
 */
#include "platform/camera/camera_switcher.h"

#include "platform/camera/camera_rig.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace vt {

VT_REFLECT(CameraState) {
    type.Field("state", &CameraState::state).Field("camera", &CameraState::camera);
}

VT_REFLECT(CameraSwitcher) {
    type.Field("states", &CameraSwitcher::states).Field("blendTime", &CameraSwitcher::blendTime);
}

void CameraSwitcher::Play(std::string_view state) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].state == state) {
            current_ = static_cast<int>(i);
            return;
        }
    }
    // emplace reports true only for a name not yet in the set, so a wrong name played every frame
    // logs one warning.
    if (reportedUnknown_.emplace(state).second) {
        Log::Warning("CameraSwitcher " + GetGameObject().Path() + ": unknown state \"" + std::string(state) +
                     "\"");
    }
}

VirtualCamera* CameraSwitcher::Live() const {
    // Covers an empty list (0 >= 0) and a list shortened after Play.
    if (static_cast<size_t>(current_) >= states.size()) return nullptr;
    return states[current_].camera.Get();
}

const std::string& CameraSwitcher::CurrentState() const {
    static const std::string kNone;
    return static_cast<size_t>(current_) < states.size() ? states[current_].state : kNone;
}

void CameraSwitcher::OnEnable() {
    GetWorld().System<CameraRig>().Register(*this);
}

void CameraSwitcher::OnDisable() {
    if (auto* rig = GetWorld().FindSystem<CameraRig>()) rig->Unregister(*this);
}

}  // namespace vt
