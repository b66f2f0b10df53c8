/*
 * Walks the play-testing soldier from enemy to enemy. Start lists the tagged enemies, nearest
 * first from where it stands, and in play-testing enables the agent and makes the first
 * UpdateDestination call; from then on that method schedules itself until the list is used up. The
 * order is fixed at the start and not sorted again.
 */
#include "game/autotest/player_nav_mesh_test_system.h"

#include <utility>

#include "game/level/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace game {

VT_REFLECT(PlayerNavMeshTestSystem) {
    type.Field("_nav", &PlayerNavMeshTestSystem::_nav);
    type.Method("UpdateDestination", &PlayerNavMeshTestSystem::UpdateDestination);
}

void PlayerNavMeshTestSystem::Awake() {
    GetWorld().RegisterInstance(*this);
}

void PlayerNavMeshTestSystem::SortByDistance(std::vector<vt::Ref<vt::GameObject>>& objects, vt::Vec3 from) {
    // Squared distances sort the same as real ones and need no root: offsets of 3 and 4 give 25.
    // An empty reference counts as 0, so it moves to the front, where UpdateDestination skips it.
    auto distance = [&](const vt::Ref<vt::GameObject>& o) {
        if (!o) return 0.0f;
        const vt::Vec3 d = o->GetTransform().Position() - from;
        return vt::Dot(d, d);
    };
    // A pairwise exchange sort: only a strictly nearer object moves ahead, so ties keep their order.
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        // Each pass carries the farthest remaining object to the end, so the next can stop one
        // earlier.
        for (size_t j = 0; j + 1 < objects.size() - i; ++j) {
            if (distance(objects[j]) > distance(objects[j + 1])) std::swap(objects[j], objects[j + 1]);
        }
    }
}

void PlayerNavMeshTestSystem::Start() {
    std::vector<vt::GameObject*> found;
    GetWorld().FindAllWithTag("Enemy", found);
    enemiesOnLevel.assign(found.begin(), found.end());
    SortByDistance(enemiesOnLevel, GetTransform().Position());
    const GameManager* room = GameManager::Instance(GetWorld());
    const bool training = room && room->AutoTraining;
    if (vt::NavMeshAgent* nav = _nav.Get()) nav->SetEnabled(training);
    if (training) UpdateDestination();
}

void PlayerNavMeshTestSystem::UpdateDestination() {
    // Past the dead: a killed enemy is untagged (and a removed one is gone).
    while (_currentTargetEnemyNumber < static_cast<int32_t>(enemiesOnLevel.size())) {
        const vt::GameObject* enemy = enemiesOnLevel[static_cast<size_t>(_currentTargetEnemyNumber)].Get();
        if (enemy && !enemy->CompareTag("Untagged")) break;
        _currentTargetEnemyNumber += 1;
    }
    if (_currentTargetEnemyNumber >= static_cast<int32_t>(enemiesOnLevel.size())) {
        // After the last one the walk is over.
        _currentTargetEnemy = nullptr;
        if (vt::NavMeshAgent* nav = _nav.Get(); nav && nav->Enabled()) nav->ResetPath();
        return;
    }
    vt::Transform& target = enemiesOnLevel[static_cast<size_t>(_currentTargetEnemyNumber)]->GetTransform();
    _currentTargetEnemy = &target;
    if (vt::NavMeshAgent* nav = _nav.Get()) nav->SetDestination(target.Position());
    // Repeating the call follows a moving enemy and notices a kill; the return above skips this
    // line and so ends the chain.
    Invoke("UpdateDestination", DESTINATION_PERIOD);
}

}  // namespace game
