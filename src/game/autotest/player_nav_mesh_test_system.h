#pragma once
// The play-testing mode's walk: on the soldier, walks it on the navigation mesh to the scene's enemies
// one after another, nearest first, while the normal target search and shooting fight them.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class NavMeshAgent;
}

namespace game {

class PlayerNavMeshTestSystem : public vt::Component {
    VT_TYPE(PlayerNavMeshTestSystem, vt::Component)

public:
    vt::Ref<vt::NavMeshAgent> _nav;
    // The scene's enemies, nearest to the soldier first.
    std::vector<vt::Ref<vt::GameObject>> enemiesOnLevel;

    static constexpr float DESTINATION_PERIOD = 1;

    static PlayerNavMeshTestSystem* Instance(const vt::World& world) {
        return world.Instance<PlayerNavMeshTestSystem>();
    }

    // Called by the level controller when the soldier dies in play-testing; the result itself is recorded
    // by the controller of the mode.
    void SendSaveResult() {}

    // The enemy chased now; null once the walk is over.
    vt::Transform* CurrentTargetEnemy() const { return _currentTargetEnemy.Get(); }
    int32_t CurrentTargetEnemyNumber() const { return _currentTargetEnemyNumber; }

    // Named delayed call, every DESTINATION_PERIOD while the walk lasts.
    void UpdateDestination();

    // Sorts by squared distance from `from`, nearest first; equal distances keep their order.
    static void SortByDistance(std::vector<vt::Ref<vt::GameObject>>& objects, vt::Vec3 from);

protected:
    void Awake() override;
    void Start() override;

private:
    vt::Ref<vt::Transform> _currentTargetEnemy;
    int32_t _currentTargetEnemyNumber = 0;
};

}  // namespace game
