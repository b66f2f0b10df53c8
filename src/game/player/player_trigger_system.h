#pragma once
// Reacts to everything the player's trigger volumes touch: enemy bullets, the finish door, health,
// armour, money and experience pickups, the start area's exit line, the boss room line, enemies within
// knife reach and camera switch zones. It sits on the player's root object, the one with the body,
// which hears the calls of every volume below it; pickups fly to this object. An enemy that stays within
// knife reach while the fight is on is stabbed again whenever the knife is ready: the target search
// drops an enemy that close, so without it the soldier stood still and was shot point-blank.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class Collider;
}

namespace game {

class GameManager;

class PlayerTriggerSystem : public vt::Component {
    VT_TYPE(PlayerTriggerSystem, vt::Component)

public:
    static constexpr float MONEY_FLIGHT_TIME = 0.4f;
    static constexpr float EXP_FLIGHT_TIME = 0.3f;
    // The shield an armour pickup restored is handed on to the next room this much later.
    static constexpr float SAVE_SHIELD_DELAY = 1;

    static PlayerTriggerSystem* Instance(const vt::World& world) {
        return world.Instance<PlayerTriggerSystem>();
    }

    // A bullet's damage under the room's factor, kept finite so that no overflow reaches the health.
    static float BulletDamage(float damage, float enemyDamageKoef);

    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void TakeEnemyBullet(vt::GameObject& bullet);
    void ReachFinish(vt::GameObject& finish);
    // Flies the pickup into the player and counts it in the level controller's counter.
    void CollectPickup(vt::GameObject& pickup, float flightTime, int32_t GameManager::*count);
    void PassBossLine(vt::GameObject& line);
    bool IsAheadOfPlayer(const vt::GameObject& object) const;

    // The partners below are the player's health and movement systems, the pickups, the start booth,
    // the heads-up display and the target search; the booth's and display's parts do nothing until those
    // are in the game.
    void DamagePlayer(float damage, vt::Vec3 point);
    void RecoverHealth(vt::GameObject& pickup, float aidRecoveryKoef);
    void RecoverArmor(vt::GameObject& pickup, float armorRecoveryKoef);
    void AskBoothToOpenDoor();
    void AskBoothToCloseDoor();
    void StartFight();
    void FaceEnemy(vt::GameObject& enemy);
    void StopFacingEnemy();
    void SetHorizontalMove(bool value);
    // The first living enemy still in knife reach, once the knife is ready and the fight is on.
    vt::GameObject* EnemyToStabAgain();

    // Enemies in knife reach, in the order they came; the dead are dropped as they are met.
    std::vector<vt::Ref<vt::GameObject>> _enemiesInReach;
    void DisableMovement();
};

}  // namespace game
