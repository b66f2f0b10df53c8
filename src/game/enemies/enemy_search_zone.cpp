/*
 * Keeps a flag telling whether an object tagged Player is inside the trigger collider. The
 * collider is off from Start until the delayed enable call.
 */
#include "game/enemies/enemy_search_zone.h"

#include "platform/physics/collider.h"

namespace game {

VT_REFLECT(EnemySearchZone) {
    type.Field("_collider", &EnemySearchZone::_collider)
        .Field("IsPlayerInSearchZone", &EnemySearchZone::IsPlayerInSearchZone);
    type.Method("EnableSearchZone", &EnemySearchZone::EnableSearchZone)
        .Method("DisableSearchZone", &EnemySearchZone::DisableSearchZone);
}

void EnemySearchZone::Start() {
    DisableSearchZone();
    Invoke("EnableSearchZone", ENABLE_DELAY);
}

void EnemySearchZone::EnableSearchZone() {
    if (_collider) _collider->SetEnabled(true);
}

void EnemySearchZone::DisableSearchZone() {
    if (_collider) _collider->SetEnabled(false);
    // Reset here instead of waiting for an exit call, so a disabled zone reads as empty and the
    // sight check stops casting rays.
    IsPlayerInSearchZone = false;
}

void EnemySearchZone::OnTriggerEnter(vt::Collider& other) {
    if (other.GetGameObject().CompareTag("Player")) IsPlayerInSearchZone = true;
}

void EnemySearchZone::OnTriggerExit(vt::Collider& other) {
    if (other.GetGameObject().CompareTag("Player")) IsPlayerInSearchZone = false;
}

}  // namespace game
