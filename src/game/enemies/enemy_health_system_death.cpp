// The enemy's death: it falls as a ragdoll, drops its pickups and is counted by the room a second later.

#include "game/enemies/enemy_health_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_hit_rules.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_remains.h"
#include "game/enemies/enemy_search_player.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "game/state/truncate_to_int32.h"
#include "game/weapons/weapon.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/grid_layout_group.h"

namespace game {

// Partners are shut down before the ragdoll starts, so movement, shooting and the animator do not
// work against the falling body; a missing partner is skipped.
void EnemyHealthSystem::Death() {
    if (vt::Transform* bar = _healthbarCanvas.Get()) bar->GetGameObject().SetActive(false);
    if (EnemySearchPlayer* search = _system ? _system->SearchSystem.Get() : nullptr)
        search->SearchMode = false;
    if (EnemyMovementSystem* movement = Movement()) movement->StopCauseDeath();
    if (EnemyShotSystem* shot = _system ? _system->ShotSystem.Get() : nullptr) shot->StopCauseDeath();
    if (EnemyAnimationSystem* animation = _system ? _system->AnimationSystem.Get() : nullptr)
        animation->DisableAnimator();
    if (PlayerEnemiesSearcher* searcher = PlayerEnemiesSearcher::Instance(GetWorld()))
        searcher->DeleteEnemyFromList(GetGameObject());
    // This must come before the enemy's own collider is switched off: it enables everything in
    // `_colliderParts`, and would turn that collider on again if it were listed there.
    EnableRagdoll(GetTransform().Position(), RagdollForce(), 0);

    // `AlertFriends` in the movement system accepts only hits tagged Enemy, so a body with this
    // tag is no longer woken.
    GetGameObject().tag = "Untagged";
    if (auto* own = GetComponent<vt::Collider>()) own->SetEnabled(false);
    // From here `IsAlive` is false whatever the health says.
    _isActive = false;

    Invoke("TryDeathSound", 0.15f);
    Invoke("DecreaseEnemyCount", 1);

    const AbilityClass& a = Abilities();
    const vt::Vec3 at = GetTransform().Position();
    // The ability factor scales the count and a fraction rounds up: 3 money at a factor of 1.5
    // gives 4.5, so 5 pickups.
    DropPickups(*this, _moneyPrefab.Get(), DropCount(a.MoneyFromEnemyKoef, _moneyCount), at);
    DropPickups(*this, _expPrefab.Get(), DropCount(a.ExpFromEnemyKoef, _expCount), at);
}

void EnemyHealthSystem::EnableRagdoll(vt::Vec3, float force, float) {
    for (const auto& part : _colliderParts) {
        if (vt::Collider* c = part.Get()) c->SetEnabled(true);
    }
    for (const auto& part : _rigidbodyParts) {
        if (vt::Rigidbody* body = part.Get()) {
            body->isKinematic = false;
            body->useGravity = true;
        }
    }
    const std::optional<vt::Vec3> player = PlayerPosition();
    // Without a player there is no direction to fall in, and the push below is upward only.
    const vt::Vec3 away = player ? (GetTransform().Position() - *player).Normalized() : vt::Vec3::Zero();
    // A force of 2 gives 6 along the line away from the player plus 3 upward.
    const vt::Vec3 push = away * (force * 3) + vt::Vec3{0, force * 1.5f, 0};
    if (vt::Rigidbody* body = _bodyPart.Get()) body->velocity = push;
    if (vt::GameObject* shield = UseShield ? _shieldInHand.Get() : nullptr) {
        // The shield leaves the hand first, so it flies on its own instead of following the
        // enemy's transforms.
        shield->GetTransform().SetParent(nullptr);
        if (auto* body = shield->GetComponent<vt::Rigidbody>()) {
            body->useGravity = true;
            body->isKinematic = false;
            body->velocity = push;
            body->angularVelocity = push * 10;
        }
    }
    Invoke("DisableRagdoll", 3);
}

void EnemyHealthSystem::DisableRagdoll() {
    // The ragdoll freezes only once the body is slower than about 1.4 units a second (squared
    // speed below 2). Until then the check repeats every 0.3 seconds, and without a body part it
    // freezes at the first check.
    if (const vt::Rigidbody* body = _bodyPart.Get(); body && body->velocity.SqrLength() >= 2) {
        Invoke("DisableRagdoll", 0.3f);
        return;
    }
    for (const auto& part : _colliderParts) {
        if (vt::Collider* c = part.Get()) c->SetEnabled(false);
    }
    for (const auto& part : _rigidbodyParts) {
        if (vt::Rigidbody* body = part.Get()) {
            body->isKinematic = true;
            body->useGravity = false;
        }
    }
    vt::GameObject* shield = UseShield ? _shieldInHand.Get() : nullptr;
    if (!shield) return;
    if (auto* body = shield->GetComponent<vt::Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    vt::Transform& t = shield->GetTransform();
    // The target is taken from where the shield came to rest, five units below it; the body is
    // kinematic by now, so physics does not compete with the routine.
    StartRoutine(QuarnLibrary::LinearMovementWithDelay(t, t.Position() - vt::Vec3{0, 5, 0}, 2, 1));
}

void EnemyHealthSystem::TryDeathSound() {
    GlobalGameManager* global = GlobalGameManager::Instance(GetWorld());
    const GameManager* manager = GameManager::Instance(GetWorld());
    vt::AudioSource* source = _audiosource.Get();
    // The sound is optional: any missing partner, an empty list or a global manager that is not
    // ready drops it without a retry.
    if (!global || !manager || !source || manager->killEnemySounds.empty() || !global->SoundIsReady()) return;
    const auto sounds = static_cast<int32_t>(manager->killEnemySounds.size());
    source->PlayOneShot(
        manager->killEnemySounds[static_cast<size_t>(GetWorld().Rng().Range(0, sounds))].Get());
}

// `Death` calls this by name a second later, so renaming it means changing that string too.
void EnemyHealthSystem::DecreaseEnemyCount() {
    if (GameManager* manager = GameManager::Instance(GetWorld()))
        manager->SetEnemyCount(manager->EnemyCount() - 1);
}

}  // namespace game
