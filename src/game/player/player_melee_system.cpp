/*
 * Times a knife attack through two delayed calls. TryToAttackEnemy stores the enemy and the start
 * time, shows the weapon object and queues Hit and EndAttack; Hit deals the damage to the stored
 * enemy, and EndAttack hides the weapon and clears the target flag. The readiness test and
 * EndAttack share the start time, so both judge the latest attack.
 */
#include "game/player/player_melee_system.h"

#include "game/enemies/enemy_health_system.h"
#include "game/level/game_manager.h"
#include "game/player/player_animation_system.h"
#include "game/state/global_game_manager.h"
#include "game/tutorial/tutorial.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

namespace game {

VT_REFLECT(PlayerMeleeSystem) {
    type.Field("_currentWeapon", &PlayerMeleeSystem::_currentWeapon)
        .Field("_audiosource", &PlayerMeleeSystem::_audiosource)
        .Field("_meleeHit", &PlayerMeleeSystem::_meleeHit)
        .Field("_attackTime", &PlayerMeleeSystem::_attackTime);
    type.Method("Hit", &PlayerMeleeSystem::Hit).Method("EndAttack", &PlayerMeleeSystem::EndAttack);
}

void PlayerMeleeSystem::Awake() {
    GetWorld().RegisterInstance(*this);
}

void PlayerMeleeSystem::TryToAttackEnemy(vt::GameObject& enemy) {
    if (!IsReady()) return;
    const auto now = static_cast<float>(GetWorld().Time());
    _hasTarget = true;
    _currentEnemy = &enemy;
    _startAttackTime = now;
    if (_currentWeapon) _currentWeapon->SetActive(true);
    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->StartMeleeAttack();
    // With an attack time of 1 the blow falls at 0.45 s and the end comes at 1.1 s. A new attack
    // is allowed from 1.0 s, so one begun at 1.05 s meets the old EndAttack after 0.05 s, which is
    // less than 1 and is ignored.
    Invoke("Hit", HIT_SHARE * _attackTime);
    Invoke("EndAttack", _attackTime + END_DELAY);
    const GameManager* level = GameManager::Instance(GetWorld());
    if (Tutorial* tutorial = Tutorial::Instance(GetWorld());
        tutorial && level && level->State == GameState::Tutorial)
        tutorial->GoToNextState();
}

void PlayerMeleeSystem::Hit() {
    GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    // Light and sound do not depend on the enemy: they come before the check for one that is gone.
    if (game) game->LightPulse();
    if (game && game->SoundIsReady() && _audiosource) _audiosource->PlayOneShot(_meleeHit.Get());
    vt::GameObject* enemy = _currentEnemy.Get();
    if (!enemy) return;  // it was destroyed during the swing
    const vt::Vec3 point =
        _currentWeapon ? _currentWeapon->GetTransform().Position() : GetTransform().Position();
    DamageEnemy(*enemy, MELEE_DAMAGE, point);
}

void PlayerMeleeSystem::EndAttack() {
    // The end of an earlier attack finds a later one still running and leaves it alone.
    if (static_cast<float>(GetWorld().Time()) - _startAttackTime < _attackTime) return;
    if (_currentWeapon) _currentWeapon->SetActive(false);
    _hasTarget = false;
}

void PlayerMeleeSystem::DamageEnemy(vt::GameObject& enemy, float damage, vt::Vec3 point) {
    if (EnemyHealthSystem* health = enemy.GetComponent<EnemyHealthSystem>()) health->GetDamage(damage, point);
}

}  // namespace game
