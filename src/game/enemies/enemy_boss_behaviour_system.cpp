/*
 * Stages the boss's introduction by passing each step on to the boss's other systems. Awake
 * registers the boss as the world's instance, and Start finds the hub and shows the body that
 * matches the skin number. ShowBossPhrase and HideBossPhrase are a pair: whatever the first stops
 * or hides, the second starts or shows again. The systems are reached through the hub, so before
 * Start, or without a hub, only the phrase panel reacts.
 */
#include "game/enemies/enemy_boss_behaviour_system.h"

#include "game/enemies/boss_phrase_canvas.h"
#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "platform/core/game_object.h"

namespace game {

VT_REFLECT(EnemyBossBehaviourSystem) {
    type.Field("_bossPhraseCanvas", &EnemyBossBehaviourSystem::_bossPhraseCanvas)
        .Field("_currentBossSkinNumber", &EnemyBossBehaviourSystem::_currentBossSkinNumber)
        .Field("_bossSkinMeshes", &EnemyBossBehaviourSystem::_bossSkinMeshes)
        .Method("ShowBossPhrase", &EnemyBossBehaviourSystem::ShowBossPhrase)
        .Method("HideBossPhrase", &EnemyBossBehaviourSystem::HideBossPhrase);
}

// With three entries, number 1 gives 0 and number 3 gives 2, while 0 and 4 give -1.
// BossPhraseCanvas uses the same rule for its lists, so body, name, line and portrait stay
// matched.
int EnemyBossBehaviourSystem::EntryIndex(int number, size_t count) {
    return number >= 1 && static_cast<size_t>(number) <= count ? number - 1 : -1;
}

void EnemyBossBehaviourSystem::Awake() {
    GetWorld().RegisterInstance(*this);
}

void EnemyBossBehaviourSystem::Start() {
    _system = GetComponent<EnemySystemHolder>();
    // A number with no body keeps the authored look rather than hiding every body.
    const int shown = EntryIndex(_currentBossSkinNumber, _bossSkinMeshes.size());
    if (shown < 0) return;
    for (size_t i = 0; i < _bossSkinMeshes.size(); ++i)
        if (vt::GameObject* mesh = _bossSkinMeshes[i].Get()) mesh->SetActive(static_cast<int>(i) == shown);
}

// Each partner is optional and checked by itself, so a boss without a health system, for example,
// still halts and speaks. A step added here needs its counterpart in HideBossPhrase.
void EnemyBossBehaviourSystem::ShowBossPhrase(float timer) {
    if (EnemyMovementSystem* movement = Movement()) movement->StopOnBossPhrase();
    DisableAnimator();
    if (EnemyHealthSystem* health = Health()) health->HideHealthCanvas();
    if (BossPhraseCanvas* panel = _bossPhraseCanvas.Get())
        panel->ShowBossPhrase(timer, _currentBossSkinNumber);
}

void EnemyBossBehaviourSystem::HideBossPhrase() {
    if (EnemyMovementSystem* movement = Movement()) movement->ContinueOnBossPhrase();
    EnableAnimator();
    if (EnemyHealthSystem* health = Health()) health->ShowHealthCanvas();
    if (BossPhraseCanvas* panel = _bossPhraseCanvas.Get()) panel->HideBossPhrase();
}

EnemyHealthSystem* EnemyBossBehaviourSystem::Health() const {
    // Looked up anew on each call instead of being stored, so a system that the hub receives after
    // Start is still found.
    return _system ? _system->HealthSystem.Get() : nullptr;
}

void EnemyBossBehaviourSystem::DisableAnimator() {
    if (EnemyAnimationSystem* animation = _system ? _system->AnimationSystem.Get() : nullptr)
        animation->DisableAnimator();
}

void EnemyBossBehaviourSystem::EnableAnimator() {
    if (EnemyAnimationSystem* animation = _system ? _system->AnimationSystem.Get() : nullptr)
        animation->EnableAnimator();
}

EnemyMovementSystem* EnemyBossBehaviourSystem::Movement() const {
    return _system ? _system->MovementSystem.Get() : nullptr;
}

}  // namespace game
