/*
 * Turns the player's trigger contacts into game effects: the tag of the touched object picks the
 * branch, and the work is handed to the health, movement, search, booth or level component found
 * through its world instance. Entering and leaving are paired for enemies, the start exit and the
 * camera zone, so both handlers must change together. Enemies in reach are also kept in a list,
 * which the per-frame update reads to turn the player to one again while melee is ready and the
 * search is on. Components that are not found are skipped, and missing level data counts as a
 * factor of 1.
 */
#include "game/player/player_trigger_system.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_animation_system.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_health_system.h"
#include "game/player/player_melee_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_search_sphere.h"
#include "game/props/reccuring_object.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/bullet.h"
#include "game/weapons/start_booth.h"
#include "platform/core/transform.h"
#include "platform/physics/sphere_collider.h"
#include "platform/pool/object_pool.h"

namespace game {

VT_REFLECT(PlayerTriggerSystem) {}

// Keeps the damage finite before it reaches health: 20 at a factor of 0.5 gives 10, an infinite
// product is cut to the largest float, and zero times infinity, which is not a number, gives 0.
// That test must come first, because fmin and fmax drop a NaN operand and would return the limit
// instead.
float PlayerTriggerSystem::BulletDamage(float damage, float enemyDamageKoef) {
    constexpr float MAX = std::numeric_limits<float>::max();
    const float value = damage * enemyDamageKoef;
    if (std::isnan(value)) return 0;
    return std::fmax(-MAX, std::fmin(value, MAX));
}

void PlayerTriggerSystem::Awake() {
    GetWorld().RegisterInstance(*this);
}

void PlayerTriggerSystem::OnTriggerEnter(vt::Collider& other) {
    vt::GameObject& object = other.GetGameObject();
    const GameManager* level = GameManager::Instance(GetWorld());
    if (object.CompareTag("EnemyBullet")) {
        TakeEnemyBullet(object);
    } else if (object.CompareTag("Finish")) {
        ReachFinish(object);
    } else if (object.CompareTag("Health")) {
        RecoverHealth(object, level ? level->AbilityData.AidRecoveryKoef : 1);
    } else if (object.CompareTag("Armor")) {
        RecoverArmor(object, level ? level->AbilityData.ArmorRecoveryKoef : 1);
    } else if (object.CompareTag("ExitOnStart")) {
        // Only a player coming from the start side, at a smaller z than the exit, opens the door;
        // touching it from the room side does nothing here.
        if (IsAheadOfPlayer(object)) AskBoothToOpenDoor();
    } else if (object.CompareTag("Money")) {
        CollectPickup(object, MONEY_FLIGHT_TIME, &GameManager::MoneyCount);
    } else if (object.CompareTag("Exp")) {
        CollectPickup(object, EXP_FLIGHT_TIME, &GameManager::ExpCount);
    } else if (object.CompareTag("Enemy")) {
        // An enemy with several colliders can enter more than once, so it is listed only if
        // absent. It is faced at once either way, even when another enemy is ahead of it in the
        // list.
        if (std::find(_enemiesInReach.begin(), _enemiesInReach.end(), &object) == _enemiesInReach.end())
            _enemiesInReach.emplace_back(&object);
        FaceEnemy(object);
    } else if (object.CompareTag("CameraSwitch")) {
        SetHorizontalMove(true);
    }
}

void PlayerTriggerSystem::Update() {
    if (vt::GameObject* enemy = EnemyToStabAgain()) FaceEnemy(*enemy);
}

// Gives the enemy that has been in reach longest, or null. While melee is not ready or the search
// is off the list is left as it is, so enemies met in that time can still be chosen later.
vt::GameObject* PlayerTriggerSystem::EnemyToStabAgain() {
    if (_enemiesInReach.empty()) return nullptr;
    const PlayerMeleeSystem* melee = PlayerMeleeSystem::Instance(GetWorld());
    const PlayerEnemiesSearcher* searcher = PlayerEnemiesSearcher::Instance(GetWorld());
    // The search is on only while the fight is: not in the start area, paused, cleared or after death.
    if (!melee || !melee->IsReady() || !searcher || !searcher->SearchMode()) return nullptr;
    // Drops enemies that were destroyed or lost their tag while in reach, since neither needs a
    // trigger exit to happen. Order is kept, so the front stays the earliest arrival.
    std::erase_if(_enemiesInReach,
                  [](const vt::Ref<vt::GameObject>& e) { return !e || !e->CompareTag("Enemy"); });
    return _enemiesInReach.empty() ? nullptr : _enemiesInReach.front().Get();
}

void PlayerTriggerSystem::OnTriggerExit(vt::Collider& other) {
    vt::GameObject& object = other.GetGameObject();
    if (object.CompareTag("ExitOnStart")) {
        // Left behind: the player has stepped out of the start area into the room.
        if (object.GetTransform().Position().z < GetTransform().Position().z) {
            // With the exit at z 5, a player at 6 starts the fight, while one at 4, or exactly at
            // 5, only has the door closed.
            StartFight();
        } else {
            AskBoothToCloseDoor();
        }
    } else if (object.CompareTag("BossScene")) {
        PassBossLine(object);
    } else if (object.CompareTag("Enemy")) {
        // Facing stops even if other enemies remain listed; a later update turns the player to the
        // front one once melee is ready. Erasing an enemy already dropped from the list does
        // nothing.
        std::erase(_enemiesInReach, vt::Ref<vt::GameObject>(&object));
        StopFacingEnemy();
    } else if (object.CompareTag("CameraSwitch")) {
        SetHorizontalMove(false);
    }
}

// A bullet object without its component deals 0 but still goes through the damage call. The hit
// point is read before the bullet goes back to the pool, after which the object may be reused.
void PlayerTriggerSystem::TakeEnemyBullet(vt::GameObject& bullet) {
    const Bullet* shot = bullet.GetComponent<Bullet>();
    const GameManager* level = GameManager::Instance(GetWorld());
    DamagePlayer(BulletDamage(shot ? shot->Damage : 0, level ? level->AbilityData.EnemyDamageKoef : 1),
                 bullet.GetTransform().Position());
    GetWorld().System<vt::ObjectPool>().Return(bullet);
}

void PlayerTriggerSystem::ReachFinish(vt::GameObject& finish) {
    // Switched off before the level is told, so the same finish cannot be entered again.
    finish.SetActive(false);
    if (GameManager* level = GameManager::Instance(GetWorld())) level->PlayerOnFinish();
}

// The member pointer lets money and experience share this path. The count rises at once, not when
// the flight ends, and stops at the int32 maximum instead of overflowing.
void PlayerTriggerSystem::CollectPickup(vt::GameObject& pickup, float flightTime,
                                        int32_t GameManager::*count) {
    // The pickup flies into the player, so its collider goes off first; otherwise it could be
    // touched and counted again on the way.
    if (auto* sphere = pickup.GetComponent<vt::SphereCollider>()) sphere->SetEnabled(false);
    StartRoutine(QuarnLibrary::SmoothMovementUpdated(pickup.GetTransform(), GetTransform(), flightTime));
    // Uses the same time as the flight, so the pickup vanishes as it arrives.
    StartRoutine(QuarnLibrary::Deactivate(pickup, flightTime));
    // Also after the room is cleared: the counter still rises, though the room's total was banked.
    if (GameManager* level = GameManager::Instance(GetWorld())) {
        int32_t& counter = level->*count;
        if (counter < std::numeric_limits<int32_t>::max()) ++counter;
    }
}

void PlayerTriggerSystem::PassBossLine(vt::GameObject& line) {
    line.SetActive(false);
    if (PlayerAnimationSystem* animation = PlayerAnimationSystem::Instance(GetWorld()))
        animation->FinishWalking();
    DisableMovement();
    if (GameManager* level = GameManager::Instance(GetWorld())) level->ShowBossPhrase();
}

bool PlayerTriggerSystem::IsAheadOfPlayer(const vt::GameObject& object) const {
    return object.GetTransform().Position().z > GetTransform().Position().z;
}

void PlayerTriggerSystem::DamagePlayer(float damage, vt::Vec3 point) {
    if (PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld()))
        health->GetDamageFromBullet(point, damage);
}

void PlayerTriggerSystem::RecoverHealth(vt::GameObject& pickup, float aidRecoveryKoef) {
    ReccuringObject* aid = pickup.GetComponent<ReccuringObject>();
    // Two of the player's volumes may touch the pickup in one step: it is taken once.
    if (!aid || aid->Collected()) return;
    // With 80 health of 100, an aid of 20 at a factor of 1.5 restores 30, and the sum of 110 is
    // capped at 100.
    const float restored = aidRecoveryKoef * static_cast<float>(aid->GetHealth());
    PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld());
    if (!health) return;
    // A sum that is not a number stays out of min, so that SetHealth leaves health alone.
    health->SetHealth(std::min(health->Health() + restored, health->TotalHealth()));
    health->UpdateHealthPanel(health->Health(), health->TotalHealth());
}

void PlayerTriggerSystem::RecoverArmor(vt::GameObject& pickup, float armorRecoveryKoef) {
    ReccuringObject* armor = pickup.GetComponent<ReccuringObject>();
    if (!armor || armor->Collected()) return;
    armor->ShowEffectsAndDisable(false);
    PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld());
    if (!health) return;
    health->UpdateAndRecoveryShield(armor->Armor() * armorRecoveryKoef);
    // The delayed call is found by name, so this string must match the health system's method.
    health->Invoke("SaveCurrentHealth", SAVE_SHIELD_DELAY);
}

void PlayerTriggerSystem::AskBoothToOpenDoor() {
    if (StartBooth* booth = StartBooth::Instance(GetWorld())) booth->TryToOpenDoor();
}

void PlayerTriggerSystem::AskBoothToCloseDoor() {
    if (StartBooth* booth = StartBooth::Instance(GetWorld())) booth->TryToCloseDoor();
}

void PlayerTriggerSystem::StartFight() {
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->HideWeaponPanel();
    if (StartBooth* booth = StartBooth::Instance(GetWorld())) booth->CloseDoor();
    if (PlayerEnemiesSearcher* searcher = PlayerEnemiesSearcher::Instance(GetWorld())) {
        // The mode goes on before the first pass. It is also what lets the per-frame update start
        // choosing enemies to face.
        searcher->SetSearchMode(true);
        searcher->SearchEnemiesRaycast();  // starts the chain of search passes
    }
    if (PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld()))
        sphere->ChangeSearchStatus(true);
}

void PlayerTriggerSystem::FaceEnemy(vt::GameObject& enemy) {
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld()))
        player->LookAtEnemy(enemy.GetTransform());
}

void PlayerTriggerSystem::StopFacingEnemy() {
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->StopLookingAtEnemy();
}

void PlayerTriggerSystem::SetHorizontalMove(bool value) {
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->HasHorizontalMove = value;
}

void PlayerTriggerSystem::DisableMovement() {
    if (PlayerMovement* player = PlayerMovement::Instance(GetWorld())) player->DisableMoving();
}

}  // namespace game
