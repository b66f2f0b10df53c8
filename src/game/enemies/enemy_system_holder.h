#pragma once
// An enemy's hub: holds its systems so that pause, game over and revive switch them all together.

#include "platform/core/component.h"

namespace game {

class EnemyFriendZone;
class EnemyAnimationSystem;
class EnemyHealthSystem;
class EnemyShotSystem;
class EnemyMovementSystem;
class EnemySearchPlayer;
class EnemySearchZone;

class EnemySystemHolder : public vt::Component {
    VT_TYPE(EnemySystemHolder, vt::Component)

public:
    // Seconds after a revive before the enemy looks for the player again.
    static constexpr float REVIVE_SHOOT_DELAY = 2;

    // Each is found on the enemy when the content leaves it empty (the zones sit on child objects).
    vt::Ref<EnemyAnimationSystem> AnimationSystem;
    vt::Ref<EnemyMovementSystem> MovementSystem;
    vt::Ref<EnemySearchPlayer> SearchSystem;
    vt::Ref<EnemyShotSystem> ShotSystem;
    vt::Ref<EnemyHealthSystem> HealthSystem;
    vt::Ref<EnemySearchZone> SearchZone;
    vt::Ref<EnemyFriendZone> FriendsZone;
    bool IsBoss = false;

    void StopOnPause();
    void StopOnGameOver();
    void ContinueAfterPause();
    // The enemy takes damage and moves again at once after a revive, but looks for the player only later.
    void StartOnReviveDelay();
    void StartShootOnRevive();
    // Takes an enemy the room does not need out of play.
    void DisableEnemy();

protected:
    void Awake() override;

private:
    bool IsAlive() const;
    void SetSearching(bool searching);
};

}  // namespace game
