#pragma once
// A trigger volume around an enemy that collects the other living enemies close by, so that an enemy
// that is shot can alert them. Like the search zone it sits on its own object with its own body.

#include <vector>

#include "platform/core/component.h"

namespace vt {
class Collider;
}

namespace game {

class EnemyFriendZone : public vt::Component {
    VT_TYPE(EnemyFriendZone, vt::Component)

public:
    // Seconds after start before the volume is switched on.
    static constexpr float ENABLE_DELAY = 1;

    // The enemy this zone belongs to: never its own friend.
    vt::Ref<vt::GameObject> _me;
    vt::Ref<vt::Collider> _collider;
    // Enemies inside the volume now, each once, in the order they came in.
    std::vector<vt::Ref<vt::GameObject>> Friends;

    void EnableSearchZone();
    void DisableSearchZone();

    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

protected:
    void Start() override;
};

}  // namespace game
