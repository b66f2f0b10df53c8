/*
 * Absorbs enemy bullets until the lives run out, then hides the shield and clears its flag in the
 * saved record.
 */
#include "game/abilities/ability_shield.h"

#include "game/abilities/abilities_holder.h"
#include "game/motion/quarn_library.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"

namespace game {

VT_REFLECT(AbilityShield) {
    type.Field("_lifes", &AbilityShield::_lifes);
}

void AbilityShield::Start() {
    _defaultScale = GetTransform().LocalScale();
}

void AbilityShield::OnTriggerEnter(vt::Collider& other) {
    vt::GameObject& bullet = other.GetGameObject();
    // Once the lives are spent, a further contact is ignored and its bullet is not returned to the
    // pool.
    if (!bullet.CompareTag("EnemyBullet") || _lifes <= 0) return;
    --_lifes;
    if (_lifes == 0) {
        GetGameObject().SetActive(false);
        if (AbilitiesHolder* holder = AbilitiesHolder::Instance(GetWorld())) {
            // Left set, the flag would give the next room's soldier the shield again.
            holder->AbilityData.IsAdditionalShield = false;
            holder->SaveAbilities();
        }
    } else {
        vt::Transform& t = GetTransform();
        // Both targets derive from the scale stored in Start, so overlapping hits cannot add up to
        // a growing shield.
        StartRoutine(QuarnLibrary::LocalScale(t, _defaultScale * PULSE_SCALE, PULSE_TIME));
        StartRoutine(QuarnLibrary::LocalScaleWithDelay(PULSE_BACK_DELAY, t, _defaultScale, PULSE_TIME));
    }
    GetWorld().System<vt::ObjectPool>().Return(bullet);
}

}  // namespace game
