#pragma once
// A trigger volume around an enemy that tells whether the player is near; the sight check only looks
// for the player while it is. It sits on its own object with its own (kinematic) body, so that its
// trigger calls reach this component and not the enemy's other parts.

#include "platform/core/component.h"

namespace vt {
class Collider;
}

namespace game {

class EnemySearchZone : public vt::Component {
    VT_TYPE(EnemySearchZone, vt::Component)

public:
    // Seconds after start before the volume starts listening.
    static constexpr float ENABLE_DELAY = 3;

    vt::Ref<vt::Collider> _collider;
    bool IsPlayerInSearchZone = false;

    void EnableSearchZone();
    void DisableSearchZone();

    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

protected:
    void Start() override;
};

}  // namespace game
