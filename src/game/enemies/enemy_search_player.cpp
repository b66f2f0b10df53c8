#include "game/enemies/enemy_search_player.h"

#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_search_zone.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/level/game_manager.h"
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
    _movement = GetComponent<EnemyMovementSystem>();
    _searchZone = GetGameObject().GetComponentInChildren<EnemySearchZone>();
    PlayerTransform();
    const GameManager* level = GameManager::Instance(GetWorld());
    if (level && level->State == GameState::Tutorial) return;
    SearchMode = true;
    Invoke("SearchRaycast", FIRST_SEARCH_DELAY);
}

void EnemySearchPlayer::SearchRaycast() {
    if (!_movement || _movement->State == EnemyState::Death) return;
    Player = nullptr;
    if (SearchMode) {
        vt::Transform* player = PlayerTransform();
        if (_searchZone && _searchZone->IsPlayerInSearchZone && player) {
            dir = player->Position();
            _searchDistance = SightDistance(WeaponSearchDistance(), SleepEnemyKoef());
            const vt::Vec3 from = GetTransform().Position();
            vt::RaycastHit hit;
            // Whatever the ray meets first decides: a wall in between hides the player.
            if (GetWorld().System<vt::PhysicsWorld>().Raycast(from, dir - from, _searchDistance,
                                                              _searchedLayer, hit) &&
                hit.gameObject->CompareTag("Player"))
                Player = hit.gameObject;
        }
        if (Player)
            _movement->SetTarget();
        else
            _movement->ClearTarget();
    }
    Invoke("SearchRaycast", _searchDelay);
}

vt::Transform* EnemySearchPlayer::PlayerTransform() {
    if (!_playerTransform) {
        if (vt::GameObject* player = GetWorld().FindWithTag("Player"))
            _playerTransform = &player->GetTransform();
    }
    return _playerTransform.Get();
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
