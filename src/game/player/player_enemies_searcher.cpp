/*
 * Finds the nearest visible enemy by raycasting at a fixed interval and reports the result to the
 * player's movement system as a target or as no target. StartSearchingEnemies begins a chain in
 * which each pass schedules the next; a pass either drops the present enemy or scans the search
 * sphere's list. All casts share one hit record, so a result has to be read before the next cast.
 * DeleteEnemyFromList handles a kill: it forgets the chosen enemy, pays out the kill bonuses and
 * takes the dead enemy off the list.
 */
#include "game/player/player_enemies_searcher.h"

#include <algorithm>
#include <limits>

#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_search_sphere.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace game {

VT_REFLECT(PlayerEnemiesSearcher) {
    type.Field("_searchedLayer", &PlayerEnemiesSearcher::_searchedLayer)
        .Field("_searchDelay", &PlayerEnemiesSearcher::_searchDelay)
        .Field("_searchDistanceWithAngle", &PlayerEnemiesSearcher::_searchDistanceWithAngle)
        .Method("SearchEnemiesRaycast", &PlayerEnemiesSearcher::SearchEnemiesRaycast)
        .Method("StartSearchingEnemies", &PlayerEnemiesSearcher::StartSearchingEnemies)
        .Method("StopSearchingEnemies", &PlayerEnemiesSearcher::StopSearchingEnemies)
        .Method("ContinueSearchingEnemies", &PlayerEnemiesSearcher::ContinueSearchingEnemies);
}

float PlayerEnemiesSearcher::HealthAfterKill(float health, float addHealthByKill, float totalHealth) {
    // Health 95 with a bonus of 10 and a total of 100 ends at 100, not 105.
    return std::min(health + addHealthByKill, totalHealth);
}

void PlayerEnemiesSearcher::Awake() {
    GetWorld().RegisterInstance(*this);
}

void PlayerEnemiesSearcher::Start() {
    _searchMode = false;
    const GameManager* room = GameManager::Instance(GetWorld());
    // In the tutorial the search starts by itself after five seconds; elsewhere nothing here
    // starts it.
    if (room && room->State == GameState::Tutorial) Invoke("StartSearchingEnemies", 5);
}

void PlayerEnemiesSearcher::StartSearchingEnemies() {
    _searchMode = true;
    SearchEnemiesRaycast();
}

void PlayerEnemiesSearcher::SearchEnemiesRaycast() {
    if (_searchMode && !DropReachedTarget()) ScanForClosestEnemy();
    // The next pass is scheduled even while search mode is off, so the chain stays alive and picks
    // up again once the mode is back on.
    Invoke("SearchEnemiesRaycast", _searchDelay);
}

bool PlayerEnemiesSearcher::Cast(vt::Vec3 target, float length) {
    dir = target;
    const vt::Vec3 origin = GetTransform().Position();
    const vt::Vec3 direction = target - origin;
    // A target exactly at the origin has no direction to normalize, so it counts as not hit.
    if (direction.SqrLength() == 0) return false;
    return GetWorld().System<vt::PhysicsWorld>().Raycast(origin, direction.Normalized(), length,
                                                         _searchedLayer, hit);
}

bool PlayerEnemiesSearcher::DropReachedTarget() {
    // With no enemy chosen there is nothing to drop, and the caller goes on to scan.
    if (!closestEnemy) return false;
    if (!Cast(closestEnemy->GetTransform().Position(), _searchDistanceWithAngle)) return false;
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->SetNoTarget();
    // True makes the caller skip the scan for this pass, whether or not a player was there to be
    // told.
    return true;
}

void PlayerEnemiesSearcher::ScanForClosestEnemy() {
    closestEnemy = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const vt::Vec3 origin = GetTransform().Position();
    if (const PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld())) {
        for (const vt::Ref<vt::GameObject>& enemy : sphere->ActiveEnemyList) {
            if (!enemy || !Cast(enemy->GetTransform().Position(), SEARCH_RAY_LENGTH)) continue;
            // The enemy itself or another enemy in front of it; a wall hides it.
            vt::GameObject& seen = hit.collider->GetGameObject();
            // Measured to the point the ray struck, not to the enemy's centre. With squared
            // distances 25 and then 16 the second enemy wins; on a tie the earlier one stays.
            const float sqrDistance = (hit.point - origin).SqrLength();
            if (seen.CompareTag("Enemy") && sqrDistance < best) {
                closestEnemy = seen;
                best = sqrDistance;
            }
        }
    }
    PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    if (!player) return;
    // The target is reported on every scan, so an enemy that has gone out of sight is cleared as
    // well.
    if (closestEnemy)
        player->SetEnemyTarget(closestEnemy->GetTransform());
    else
        player->SetNoTarget();
}

void PlayerEnemiesSearcher::DeleteEnemyFromList(vt::GameObject& enemy) {
    // Cleared whichever enemy died, so the next pass with search mode on goes straight to a fresh
    // scan.
    closestEnemy = nullptr;
    const GameManager* room = GameManager::Instance(GetWorld());
    PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld());
    if (room && health) {
        const AbilityClass& a = room->AbilityData;
        if (a.AddHealthByKill > 0) {
            health->SetHealth(HealthAfterKill(health->Health(), a.AddHealthByKill, health->TotalHealth()));
            // The panel reads the health back after it is set, so it shows the stored value.
            health->UpdateHealthPanel(health->Health(), health->TotalHealth());
        }
        if (a.AddArmorByKill > 0) health->UpdateAndRecoveryShield(a.AddArmorByKill);
    }
    // The removal stands outside the bonus block, so the list is updated even without a level
    // controller or health system.
    if (PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld()))
        sphere->TryToRemoveDeadEnemy(enemy);
}

}  // namespace game
