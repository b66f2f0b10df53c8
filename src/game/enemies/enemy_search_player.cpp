/*
 * Runs a repeating look for the player and reports each result to the movement system. A look
 * first reads the zone's flag, then works out the sight distance from the shot system and the
 * room's abilities, and finally casts the ray. SearchMode switches the looking on and off while
 * the timer chain keeps ticking, so pausing and resuming need no rescheduling.
 */
#include "game/enemies/enemy_search_player.h"

#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_search_zone.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "game/player/player_movement.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace game {

VT_REFLECT(EnemySearchPlayer) {
    type.Field("_searchedLayer", &EnemySearchPlayer::_searchedLayer)
        .Field("_searchDelay", &EnemySearchPlayer::_searchDelay);
    type.Method("SearchRaycast", &EnemySearchPlayer::SearchRaycast)
        .Method("StopCauseDeath", &EnemySearchPlayer::StopCauseDeath)
        .Method("StopOnPause", &EnemySearchPlayer::StopOnPause)
        .Method("ContinueAfterPause", &EnemySearchPlayer::ContinueAfterPause);
}

void EnemySearchPlayer::Start() {
    _system = GetComponent<EnemySystemHolder>();
    PlayerTransform();
    const GameManager* level = GameManager::Instance(GetWorld());
    // Leaves SearchMode off and starts no chain. ContinueAfterPause sets the flag but does not
    // start a chain either.
    if (level && level->State == GameState::Tutorial) return;
    SearchMode = true;
    Invoke("SearchRaycast", FIRST_SEARCH_DELAY);
}

void EnemySearchPlayer::SearchRaycast() {
    EnemyMovementSystem* movement = Movement();
    // Returning before the Invoke at the end is what ends the chain, for a dead enemy and for one
    // without a movement system.
    if (!movement || movement->State == EnemyState::Death) return;
    // Emptied before the mode is tested, so a sighting from before a pause does not linger in the
    // field.
    Player = nullptr;
    if (SearchMode) {
        vt::Transform* player = PlayerTransform();
        const EnemySearchZone* zone = SearchZone();
        if (zone && zone->IsPlayerInSearchZone && player) {
            dir = player->Position();
            // The weapon distance arrives already halved by the shot system: a search distance of
            // 40 gives 20 here, and a sleep factor of 0.5 makes it 10.
            _searchDistance = SightDistance(WeaponSearchDistance(), SleepEnemyKoef());
            const vt::Vec3 from = GetTransform().Position();
            vt::RaycastHit hit;
            // Whatever the ray meets first decides: a wall in between hides the player.
            if (GetWorld().System<vt::PhysicsWorld>().Raycast(from, dir - from, _searchDistance,
                                                              _searchedLayer, hit) &&
                hit.gameObject->CompareTag("Player"))
                Player = hit.gameObject;
        }
        // While SearchMode is off neither call is made, so a paused enemy's movement state is left
        // alone. While it is on, a player outside the zone counts as not seen.
        if (Player)
            movement->SetTarget();
        else
            movement->ClearTarget();
    }
    // Stands outside the SearchMode block so that the chain survives a pause; after resuming, the
    // next look comes within one `_searchDelay`.
    Invoke("SearchRaycast", _searchDelay);
}

vt::Transform* EnemySearchPlayer::PlayerTransform() {
    // The lookup is repeated on later calls for as long as it has found no player, and its result
    // is kept afterwards.
    if (!_playerTransform) {
        if (PlayerMovement* player = PlayerMovement::Instance(GetWorld()))
            _playerTransform = player->GetTransform();
    }
    return _playerTransform.Get();
}

EnemyMovementSystem* EnemySearchPlayer::Movement() const {
    return _system ? _system->MovementSystem.Get() : nullptr;
}

const EnemySearchZone* EnemySearchPlayer::SearchZone() const {
    return _system ? _system->SearchZone.Get() : nullptr;
}

float EnemySearchPlayer::WeaponSearchDistance() const {
    const auto* shot = GetGameObject().GetComponent<EnemyShotSystem>();
    return shot && shot->MyWeapon ? shot->WeaponSearchDistance : SIGHT_WITHOUT_WEAPON;
}

float EnemySearchPlayer::SleepEnemyKoef() const {
    const GameManager* level = GameManager::Instance(GetWorld());
    return level ? level->AbilityData.SleepEnemyKoef : 1;
}

}  // namespace game
