#pragma once
// The soldier's health and shield authored for an arena scene. Nothing in the game applies them yet:
// arena scenes carry them for a later use.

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
};

}  // namespace game
