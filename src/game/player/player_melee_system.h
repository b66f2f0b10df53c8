#pragma once
// The knife attack on an enemy that came within reach: at most one attack per attack time. The knife
// is shown for the attack, the blow lands at 0.45 of the attack time, and the attack ends a tenth of a
// second after its full time.

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class AudioSource;
}

namespace game {

class PlayerMeleeSystem : public vt::Component {
    VT_TYPE(PlayerMeleeSystem, vt::Component)

public:
    static constexpr float HIT_SHARE = 0.45f;
    static constexpr float END_DELAY = 0.1f;
    static constexpr float MELEE_DAMAGE = 10;

    // The knife, shown only during an attack.
    vt::Ref<vt::GameObject> _currentWeapon;
    vt::Ref<vt::AudioSource> _audiosource;
    vt::Ref<vt::AudioClip> _meleeHit;
    // The attack's length and the shortest time between two attacks.
    float _attackTime = 1;

    static PlayerMeleeSystem* Instance(const vt::World& world) { return world.Instance<PlayerMeleeSystem>(); }

    // True from an attack's start to its end; the movement system leaves the aim alone meanwhile.
    bool HasTarget() const { return _hasTarget; }
    const vt::GameObject* CurrentEnemy() const { return _currentEnemy.Get(); }

    // Whether the previous attack's time has passed.
    bool IsReady() const { return static_cast<float>(GetWorld().Time()) - _startAttackTime >= _attackTime; }
    // Refused while the previous attack's time has not passed.
    void TryToAttackEnemy(vt::GameObject& enemy);

    // Named delayed calls of an attack.
    void Hit();
    void EndAttack();

protected:
    void Awake() override;

private:
    void DamageEnemy(vt::GameObject& enemy, float damage, vt::Vec3 point);

    vt::Ref<vt::GameObject> _currentEnemy;
    float _startAttackTime = 0;
    bool _hasTarget = false;
};

}  // namespace game
