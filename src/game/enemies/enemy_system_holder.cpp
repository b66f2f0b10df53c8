/*
 * Finds an enemy's own systems when it wakes and then passes each game-wide change on to all of
 * them. Pausing stops damage, animation, movement, shooting and searching together; resuming
 * starts them again, but a dead enemy gets only its damage switch back. A revive splits resuming
 * in two: damage, animation and movement start at once, shooting and searching after a delayed
 * call. Every system is optional to these calls, though an enemy without a health system counts as
 * dead.
 */
#include "game/enemies/enemy_system_holder.h"

#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_friend_zone.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_search_player.h"
#include "game/enemies/enemy_search_zone.h"
#include "game/enemies/enemy_shot_system.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

// The two zone classes share these method names, so one template serves both; a missing zone is
// skipped.
template <class Zone>
void SwitchZone(Zone* zone, bool on) {
    if (!zone) return;
    if (on)
        zone->EnableSearchZone();
    else
        zone->DisableSearchZone();
}

// Runs on authored content. Without a health system IsAlive is false, so the enemy would stop at
// the first pause and not move again.
void CheckEnemy(const EnemySystemHolder& enemy, vt::LoadContext& ctx) {
    if (!enemy.HealthSystem && !enemy.GetComponent<EnemyHealthSystem>())
        ctx.Error("an enemy needs an EnemyHealthSystem on its object (or named in HealthSystem)");
}

}  // namespace

VT_REFLECT(EnemySystemHolder) {
    type.Field("AnimationSystem", &EnemySystemHolder::AnimationSystem)
        .Field("MovementSystem", &EnemySystemHolder::MovementSystem)
        .Field("SearchSystem", &EnemySystemHolder::SearchSystem)
        .Field("ShotSystem", &EnemySystemHolder::ShotSystem)
        .Field("HealthSystem", &EnemySystemHolder::HealthSystem)
        .Field("SearchZone", &EnemySystemHolder::SearchZone)
        .Field("FriendsZone", &EnemySystemHolder::FriendsZone)
        .Field("IsBoss", &EnemySystemHolder::IsBoss)
        .Method("StopOnPause", &EnemySystemHolder::StopOnPause)
        .Method("StopOnGameOver", &EnemySystemHolder::StopOnGameOver)
        .Method("ContinueAfterPause", &EnemySystemHolder::ContinueAfterPause)
        .Method("StartOnReviveDelay", &EnemySystemHolder::StartOnReviveDelay)
        .Method("StartShootOnRevive", &EnemySystemHolder::StartShootOnRevive)
        .Method("DisableEnemy", &EnemySystemHolder::DisableEnemy);
    type.Check(&CheckEnemy);
}

// Fills only the references content left empty, so an authored one wins. One that isn't found
// stays null, which the calls below allow for.
void EnemySystemHolder::Awake() {
    if (!AnimationSystem) AnimationSystem = GetComponent<EnemyAnimationSystem>();
    if (!ShotSystem) ShotSystem = GetComponent<EnemyShotSystem>();
    if (!MovementSystem) MovementSystem = GetComponent<EnemyMovementSystem>();
    if (!SearchSystem) SearchSystem = GetComponent<EnemySearchPlayer>();
    if (!HealthSystem) HealthSystem = GetComponent<EnemyHealthSystem>();
    if (!SearchZone) SearchZone = GetGameObject().GetComponentInChildren<EnemySearchZone>();
    if (!FriendsZone) FriendsZone = GetGameObject().GetComponentInChildren<EnemyFriendZone>();
}

void EnemySystemHolder::StopOnPause() {
    if (EnemyHealthSystem* health = HealthSystem.Get()) health->StopTakeDamage();
    if (EnemyAnimationSystem* animation = AnimationSystem.Get()) animation->DisableAnimator();
    if (EnemyMovementSystem* movement = MovementSystem.Get()) movement->StopOnPause();
    if (EnemyShotSystem* shot = ShotSystem.Get()) shot->StopOnPause();
    SetSearching(false);
}

void EnemySystemHolder::StopOnGameOver() {
    StopOnPause();
}

void EnemySystemHolder::ContinueAfterPause() {
    if (EnemyHealthSystem* health = HealthSystem.Get()) health->StartTakeDamage();
    // Damage is switched back on before this test, so that happens for a dead enemy too; its
    // animator, movement, weapon and search stay stopped.
    if (!IsAlive()) return;
    if (EnemyAnimationSystem* animation = AnimationSystem.Get()) animation->EnableAnimator();
    if (EnemyMovementSystem* movement = MovementSystem.Get()) movement->ContinueAfterPause();
    if (EnemyShotSystem* shot = ShotSystem.Get()) shot->ContinueAfterPause();
    SetSearching(true);
}

void EnemySystemHolder::StartOnReviveDelay() {
    // Scheduled by name, so the string must match the method name registered above. It is queued
    // even for a dead enemy, as StartShootOnRevive makes its own check.
    Invoke("StartShootOnRevive", REVIVE_SHOOT_DELAY);
    if (EnemyHealthSystem* health = HealthSystem.Get()) health->StartTakeDamage();
    if (!IsAlive()) return;
    if (EnemyAnimationSystem* animation = AnimationSystem.Get()) animation->EnableAnimator();
    if (EnemyMovementSystem* movement = MovementSystem.Get()) movement->ContinueAfterPause();
}

// The enemy moved again at once after the revive; it looks and shoots only now.
void EnemySystemHolder::StartShootOnRevive() {
    // Checked again because the enemy already takes damage during the delay and may have died in
    // it.
    if (!IsAlive()) return;
    if (EnemyShotSystem* shot = ShotSystem.Get()) shot->ContinueAfterPause();
    SetSearching(true);
}

void EnemySystemHolder::DisableEnemy() {
    StopOnPause();
    GetGameObject().SetActive(false);
}

// No health system reads as not alive.
bool EnemySystemHolder::IsAlive() const {
    const EnemyHealthSystem* health = HealthSystem.Get();
    return health && health->IsAlive();
}

// The sight checks and both trigger volumes go on and off together.
void EnemySystemHolder::SetSearching(bool searching) {
    if (EnemySearchPlayer* search = SearchSystem.Get()) search->SearchMode = searching;
    SwitchZone(SearchZone.Get(), searching);
    SwitchZone(FriendsZone.Get(), searching);
}

}  // namespace game
