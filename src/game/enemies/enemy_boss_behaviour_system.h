#pragma once
// The boss's own part: picks which boss it is (body, and the name, line and portrait of its phrase
// panel) and stages its introduction, in which it halts facing the player, freezes, hides its health
// bar and speaks through the panel until the room controller ends the scene.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class BossPhraseCanvas;
class EnemyHealthSystem;
class EnemyMovementSystem;
class EnemySystemHolder;

class EnemyBossBehaviourSystem : public vt::Component {
    VT_TYPE(EnemyBossBehaviourSystem, vt::Component)

public:
    vt::Ref<BossPhraseCanvas> _bossPhraseCanvas;
    // Which boss this is, counted from 1.
    int _currentBossSkinNumber = 1;
    // The alternative bodies; only the one of `_currentBossSkinNumber` is shown.
    std::vector<vt::Ref<vt::GameObject>> _bossSkinMeshes;

    static EnemyBossBehaviourSystem* Instance(const vt::World& world) {
        return world.Instance<EnemyBossBehaviourSystem>();
    }

    // Entry (number - 1) of a collection of `count`, or -1 when the number has none.
    static int EntryIndex(int number, size_t count);

    void ShowBossPhrase(float timer);
    void HideBossPhrase();

protected:
    void Awake() override;
    void Start() override;

private:
    // The boss's health and movement, through its hub; none without a hub.
    EnemyHealthSystem* Health() const;
    EnemyMovementSystem* Movement() const;
    // The boss freezes in its pose while it speaks (through the animation system on its hub).
    void DisableAnimator();
    void EnableAnimator();

    vt::Ref<EnemySystemHolder> _system;
};

}  // namespace game
