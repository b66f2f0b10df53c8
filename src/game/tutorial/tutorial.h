#pragma once
// The guided first lesson: eight steps (move, melee, take a weapon, shoot, reload, heal, clear the room,
// finish), one hint on screen per step, locked doors opened as the lesson gets to the rooms behind them.
// The player's systems notice the actions and call GoToNextState; this class only moves the lesson on.

#include <cstdint>
#include <vector>

#include "game/tutorial/tutorial_state.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class ReccuringObject;
class TutorialDoor;
class TutorialFinish;
class WeaponStand;

class Tutorial : public vt::Component {
    VT_TYPE(Tutorial, vt::Component)

public:
    ::game::TutorialState TutorialState = ::game::TutorialState::Move;
    // In the order they open.
    std::vector<vt::Ref<TutorialDoor>> _doors;
    // One per step, indexed by the step.
    std::vector<vt::Ref<vt::GameObject>> _tutorialHints;
    vt::Ref<WeaponStand> _weaponStand;
    vt::Ref<ReccuringObject> _healthObject, _armorObject;
    // The pointer and the highlight over the reload area, shown during the reload step.
    vt::Ref<vt::GameObject> _reloadFinger, _reloadOutline;
    vt::Ref<TutorialFinish> _finish;

    static constexpr int32_t PICKUP_HEALTH = 5;
    static constexpr float PICKUP_ARMOR = 5;
    static constexpr const char* STAND_CATEGORY = "Assault Rifle";
    static constexpr const char* STAND_MODEL = "AK74U";

    static Tutorial* Instance(const vt::World& world) { return world.Instance<Tutorial>(); }

    // Moves the lesson on by one step; the argument has no effect. Nothing leaves Finish.
    void GoToNextState(::game::TutorialState defaultState = ::game::TutorialState::Move);
    // The player walked through the finish door.
    void ShowFinish();

    // The analytics name of the step being left.
    static const char* StepEventName(::game::TutorialState step);

protected:
    void Awake() override;
    void Start() override;

private:
    void SwapHints(int32_t step);
    vt::GameObject* Hint(int32_t step) const;

    int32_t _currentLockedDoor = 0;
};

}  // namespace game
