#pragma once
// An enemy's hub: holds its systems so that pause, game over and revive switch them all together.

#include "platform/core/component.h"

namespace game {

class EnemyHealthSystem;

class EnemySystemHolder : public vt::Component {
    VT_TYPE(EnemySystemHolder, vt::Component)

public:
    // Found on the same object when the content leaves it empty.
    vt::Ref<EnemyHealthSystem> HealthSystem;
    bool IsBoss = false;

    void StopOnPause();
    void StopOnGameOver();
    void ContinueAfterPause();
    // The enemy takes damage again at once after a revive.
    void StartOnReviveDelay();
    // Takes an enemy the room does not need out of play.
    void DisableEnemy();

protected:
    void Awake() override;
};

}  // namespace game
