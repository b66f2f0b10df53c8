/*
 * Computes one inaccuracy value from the held weapon, the target's distance and the player's
 * speed, and keeps it for readers of CurrentAccuracy. Start fills in missing partners once; after
 * that UpdateAccuracy gathers the inputs and hands them to the static Accuracy formula, which
 * touches no state.
 */
#include "game/player/player_accuracy_system.h"

#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"

namespace game {

VT_REFLECT(PlayerAccuracySystem) {
    type.Field("_moveSystem", &PlayerAccuracySystem::_moveSystem)
        .Field("_shotSystem", &PlayerAccuracySystem::_shotSystem)
        .Field("SpeedKoef", &PlayerAccuracySystem::SpeedKoef)
        .Field("DistanceKoef", &PlayerAccuracySystem::DistanceKoef)
        .Method("UpdateAccuracy", &PlayerAccuracySystem::UpdateAccuracy);
}

float PlayerAccuracySystem::Accuracy(float sqrDistance, float sqrSpeed, float weaponAccuracy,
                                     float distanceKoef, float speedKoef) {
    const float distanceTerm = distanceKoef > 0 ? sqrDistance / distanceKoef : 0;
    const float speedTerm = speedKoef > 0 ? sqrSpeed / speedKoef : 0;
    // With factors 250 and 70, a squared distance of 100, a squared speed of 35 and weapon
    // accuracy 2 give (0.4 + 1) × 2 + 0.5 = 3.3. Distance scales the weapon's own value, while
    // speed adds the same amount for every weapon.
    return (distanceTerm + 1) * weaponAccuracy + speedTerm;
}

void PlayerAccuracySystem::Awake() {
    GetWorld().RegisterInstance(*this);
}

void PlayerAccuracySystem::Start() {
    if (!_moveSystem) _moveSystem = PlayerMovement::Instance(GetWorld());
    if (!_shotSystem) _shotSystem = PlayerShotSystem::Instance(GetWorld());
}

void PlayerAccuracySystem::UpdateAccuracy() {
    const PlayerShotSystem* shot = _shotSystem.Get();
    const Weapon* weapon = shot ? shot->MyWeapon.Get() : nullptr;
    // Without a weapon the last computed value stays in place.
    if (!weapon) return;
    const PlayerMovement* movement = _moveSystem.Get();
    // These zeros stand when there is no movement system or no target, which leaves the weapon's
    // own accuracy plus whatever the speed adds.
    float sqrDistance = 0;
    float sqrSpeed = 0;
    if (movement) {
        sqrSpeed = movement->GetSpeed();
        if (const vt::Transform* target = movement->CurrentTargetObject.Get())
            sqrDistance = (target->Position() - movement->GetTransform().Position()).SqrLength();
    }
    _currentAccuracy =
        Accuracy(sqrDistance, sqrSpeed, weapon->ActiveWeaponSetting().Accuracy, DistanceKoef, SpeedKoef);
}

}  // namespace game
