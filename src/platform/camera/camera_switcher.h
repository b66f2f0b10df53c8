#pragma once
// A state-driven camera: named states, each with a virtual camera; playing a state makes its camera
// live, and the rig blends over blendTime.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace vt {

class VirtualCamera;

struct CameraState {
    VT_STRUCT(CameraState)
    std::string state;
    Ref<VirtualCamera> camera;
};

class CameraSwitcher final : public Component {
    VT_TYPE(CameraSwitcher, Component)

public:
    std::vector<CameraState> states;
    float blendTime = 0.5f;  // seconds; 0 cuts

    // Makes the state's camera live; an unknown state is logged once and changes nothing.
    void Play(std::string_view state);
    // The live state's camera (the first state's until a state is played); null when it is gone.
    VirtualCamera* Live() const;
    // The state last played, or the first state's name.
    const std::string& CurrentState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int current_ = 0;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace vt
