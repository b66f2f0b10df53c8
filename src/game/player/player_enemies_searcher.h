#pragma once
// The soldier's aim: a chain of search passes that casts a ray to each enemy in the search sphere and
// picks the nearest one not hidden behind anything, for the movement to face and the shooting to fire at.
// Kills come back here to apply the room's kill rewards and to leave the lists.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace game {

class PlayerEnemiesSearcher : public vt::Component {
    VT_TYPE(PlayerEnemiesSearcher, vt::Component)

public:
    // Layers the rays can hit: enemies and everything that blocks sight.
    uint32_t _searchedLayer = 0;
    // Seconds between two search passes.
    float _searchDelay = 0.1f;
    // Length of the ray that checks on the current target.
    float _searchDistanceWithAngle = 0;
    // The enemy chosen by the last scan.
    vt::Ref<vt::GameObject> closestEnemy;

    // Length of the rays of a scan.
    static constexpr float SEARCH_RAY_LENGTH = 100;

    static PlayerEnemiesSearcher* Instance(const vt::World& world) {
        return world.Instance<PlayerEnemiesSearcher>();
    }

    // Passes act only while this is set; the chain goes on either way.
    bool SearchMode() const { return _searchMode; }
    void SetSearchMode(bool mode) { _searchMode = mode; }

    // One pass; schedules the next one after _searchDelay. A second direct call starts a second chain.
    void SearchEnemiesRaycast();
    void StartSearchingEnemies();
    void StopSearchingEnemies() { _searchMode = false; }
    void ContinueSearchingEnemies() { _searchMode = true; }
    // An enemy died.
    void DeleteEnemyFromList(vt::GameObject& enemy);

    // The player's health after a kill that restores `addHealthByKill`: never above the total health.
    static float HealthAfterKill(float health, float addHealthByKill, float totalHealth);

protected:
    void Awake() override;
    void Start() override;

private:
    // The ray from the searcher toward `target`, or false when it hits nothing (or there is no direction).
    bool Cast(vt::Vec3 target, float length);
    // Keeps the current target unless the keep-check ray reaches something; true when the pass is done.
    bool DropReachedTarget();
    void ScanForClosestEnemy();

    // The last ray's result and the position tested by it.
    vt::RaycastHit hit;
    vt::Vec3 dir;
    bool _searchMode = false;
};

}  // namespace game
