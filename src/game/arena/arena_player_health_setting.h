#pragma once
// The soldier's health and shield authored for an arena scene. The regular set-up gives the soldier
// no health in the arena (and one without health neither takes hits nor aims), so the arena applies
// Health itself; the shield values are carried for a later use.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class ArenaPlayerHealthSetting : public vt::Component {
    VT_TYPE(ArenaPlayerHealthSetting, vt::Component)

public:
    float Health = 0;
    std::vector<float> ArmorHealth;

    static ArenaPlayerHealthSetting* Instance(const vt::World& world) {
        return world.Instance<ArenaPlayerHealthSetting>();
    }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
