#pragma once
// Turns the distance to the target and the player's own movement into the current inaccuracy that the
// weapon's player bullets are armed with: far targets and walking both widen the miss radius.

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class PlayerMovement;
class PlayerShotSystem;

class PlayerAccuracySystem : public vt::Component {
    VT_TYPE(PlayerAccuracySystem, vt::Component)

public:
    // Taken from the world's instances at start when content leaves them empty.
    vt::Ref<PlayerMovement> _moveSystem;
    vt::Ref<PlayerShotSystem> _shotSystem;
    float SpeedKoef = 70;
    float DistanceKoef = 250;

    static PlayerAccuracySystem* Instance(const vt::World& world) {
        return world.Instance<PlayerAccuracySystem>();
    }

    float CurrentAccuracy() const { return _currentAccuracy; }
    // Recomputed each frame a target is faced; only while a weapon is held.
    void UpdateAccuracy();

    // (d² / distanceKoef + 1) × weaponAccuracy + v² / speedKoef. A factor of zero or less drops its
    // term instead of dividing by it, so content that leaves one out never arms bullets with infinity.
    static float Accuracy(float sqrDistance, float sqrSpeed, float weaponAccuracy, float distanceKoef,
                          float speedKoef);

protected:
    void Awake() override;
    void Start() override;

private:
    float _currentAccuracy = 0;
};

}  // namespace game
