#pragma once
// The extra shield one hero ability switches on: a bubble around the soldier that stops a fixed number
// of enemy bullets before they reach him, pulsing on each, and disappears with its last life.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class AbilityShield : public vt::Component {
    VT_TYPE(AbilityShield, vt::Component)

public:
    // Enemy bullets it can stop.
    int32_t _lifes = 3;

    static constexpr float PULSE_SCALE = 1.05f;
    static constexpr float PULSE_TIME = 0.1f;
    static constexpr float PULSE_BACK_DELAY = 0.15f;

protected:
    void Start() override;
    void OnTriggerEnter(vt::Collider& other) override;

private:
    vt::Vec3 _defaultScale = vt::Vec3::One();
};

}  // namespace game
