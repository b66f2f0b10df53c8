/*
 * Runs the guided lesson as a forward-only state machine. Start prepares the weapon stand, the
 * hints and the pickups; after that each GoToNextState call reports the step being left, advances
 * the state, opens a door or toggles the reload pointers where the new step needs it, and swaps
 * the hints. The step's numeric value ties it together, as it indexes _tutorialHints and decides
 * when the lesson is over.
 */
#include "game/tutorial/tutorial.h"

#include <string>

#include "game/arena/arena_weapon_service_holder.h"
#include "game/motion/quarn_library.h"
#include "game/player/ui_control_script.h"
#include "game/props/reccuring_object.h"
#include "game/services/sdk.h"
#include "game/tutorial/tutorial_door.h"
#include "game/tutorial/tutorial_finish.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_stand.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

namespace {

// The lesson shows one hint per step and opens two doors on its way; content with fewer would leave a
// step without its hint or a part of the room shut for good.
void CheckTutorial(const Tutorial& tutorial, vt::LoadContext& ctx) {
    // Hints are indexed by the step's value, so the count needed is the last step's value plus
    // one.
    constexpr size_t steps = static_cast<size_t>(TutorialState::Finish) + 1;
    if (tutorial._tutorialHints.size() != steps)
        ctx.Error("the tutorial needs one hint per step: " + std::to_string(steps) +
                  " in _tutorialHints, not " + std::to_string(tutorial._tutorialHints.size()));
    // One door opens on entering Shoot and one on entering Health; a new door step in
    // GoToNextState must raise this minimum.
    if (tutorial._doors.size() < 2)
        ctx.Error("the tutorial opens two locked doors: give _doors at least 2, not " +
                  std::to_string(tutorial._doors.size()));
}

}  // namespace

VT_REFLECT(Tutorial) {
    type.Field("_doors", &Tutorial::_doors)
        .Field("_tutorialHints", &Tutorial::_tutorialHints)
        .Field("_weaponStand", &Tutorial::_weaponStand)
        .Field("_healthObject", &Tutorial::_healthObject)
        .Field("_armorObject", &Tutorial::_armorObject)
        .Field("_reloadFinger", &Tutorial::_reloadFinger)
        .Field("_reloadOutline", &Tutorial::_reloadOutline)
        .Field("_finish", &Tutorial::_finish)
        .Method("ShowFinish", &Tutorial::ShowFinish);
    type.Check(&CheckTutorial);
}

namespace {

constexpr float HINT_POP = 1.1f;
constexpr float OLD_HINT_POP_TIME = 0.1f;
constexpr float OLD_HINT_HIDE_TIME = 0.2f;
constexpr float NEW_HINT_POP_TIME = 0.2f;
constexpr float NEW_HINT_SETTLE_TIME = 0.1f;

// Skips an unset reference, so optional scene objects need no check at the call.
void SetActive(const vt::Ref<vt::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

const char* Tutorial::StepEventName(::game::TutorialState step) {
    switch (step) {
        case ::game::TutorialState::Move:
            return "tutorial_1_move_player";
        case ::game::TutorialState::Melee:
            return "tutorial_2_melee";
        case ::game::TutorialState::GetWeapon:
            return "tutorial_3_take_weapon";
        case ::game::TutorialState::Shoot:
            return "tutorial_4_shoot";
        case ::game::TutorialState::Reload:
            return "tutorial_5_reload";
        case ::game::TutorialState::Health:
            return "tutorial_6_health";
        case ::game::TutorialState::ShootThree:
            return "tutorial_7_defeat";
        case ::game::TutorialState::Finish:
            break;
    }
    // Finish has no event name. GoToNextState returns before asking for one there.
    return "";
}

void Tutorial::Awake() {
    GetWorld().RegisterInstance(*this);
}

void Tutorial::Start() {
    vt::World& world = GetWorld();
    if (UIControlScript* joystick = UIControlScript::Instance(world))
        SetActive(joystick->TutorialFinger, true);
    // The stand offers the first assault rifle, from the scene's arena weapon templates.
    const ArenaWeaponServiceHolder* weapons = ArenaWeaponServiceHolder::Instance(world);
    Weapon* rifle = weapons ? weapons->GetWeapon(WeaponType::Auto, 0) : nullptr;
    // Without a weapon holder in the scene, or without a first Auto template, the stand is left as
    // authored.
    if (WeaponStand* stand = _weaponStand.Get(); stand && rifle)
        stand->SetWeapon(*rifle, STAND_CATEGORY, STAND_MODEL, false, static_cast<int32_t>(WeaponType::Auto),
                         0);
    for (const vt::Ref<vt::GameObject>& hint : _tutorialHints) {
        if (!hint) continue;
        hint->SetActive(false);
        // Zero scale as well as inactive, because SwapHints grows a hint from whatever scale it
        // has.
        hint->GetTransform().SetLocalScale(vt::Vec3::Zero());
    }
    // The first hint appears at full size at once: SwapHints runs only on a step change, so
    // nothing else would show it.
    if (vt::GameObject* first = Hint(0)) {
        first->SetActive(true);
        first->GetTransform().SetLocalScale(vt::Vec3::One());
    }
    // Replaces whatever amounts the two pickups were authored with.
    if (_healthObject) _healthObject->_health = PICKUP_HEALTH;
    if (_armorObject) _armorObject->_armor = PICKUP_ARMOR;
}

// The TutorialState member hides the enum of the same name inside this class, hence the qualified
// parameter type and the Step alias.
void Tutorial::GoToNextState(::game::TutorialState) {
    using Step = ::game::TutorialState;
    if (TutorialState >= Step::Finish) return;
    // Sent before the state advances, so the event names the step just completed: leaving Reload
    // sends "tutorial_5_reload".
    if (SDK* sdk = SDK::Instance(GetWorld())) sdk->TutorialStepEvent(StepEventName(TutorialState));
    // Tests the old step, while the matching check further down tests the new one. The pointers
    // therefore go on when Reload is entered and off when it is left.
    if (TutorialState == Step::Reload) {
        SetActive(_reloadFinger, false);
        SetActive(_reloadOutline, false);
    }
    TutorialState = static_cast<Step>(static_cast<int32_t>(TutorialState) + 1);
    // Taking the weapon opens the way to the first fight, the reload the way to the rest of the room.
    if (TutorialState == Step::Shoot || TutorialState == Step::Health) {
        if (_currentLockedDoor >= 0 && static_cast<size_t>(_currentLockedDoor) < _doors.size()) {
            if (TutorialDoor* door = _doors[static_cast<size_t>(_currentLockedDoor)].Get()) door->Open();
        }
        // Advances even when the door reference is unset, so the second opening still uses the
        // second entry of _doors.
        ++_currentLockedDoor;
    }
    if (TutorialState == Step::Reload) {
        SetActive(_reloadFinger, true);
        SetActive(_reloadOutline, true);
    }
    // The state has already moved on, so this passes the new step, and the hint to hide is the one
    // before it.
    SwapHints(static_cast<int32_t>(TutorialState));
}

void Tutorial::ShowFinish() {
    if (_finish) _finish->ShowFinishTutorialPanel();
}

vt::GameObject* Tutorial::Hint(int32_t step) const {
    // Null for a step outside the list as well as for an unset entry; callers check the one result
    // for both.
    if (step < 0 || static_cast<size_t>(step) >= _tutorialHints.size()) return nullptr;
    return _tutorialHints[static_cast<size_t>(step)].Get();
}

void Tutorial::SwapHints(int32_t step) {
    const vt::Vec3 pop = vt::Vec3::One() * HINT_POP;
    if (vt::GameObject* old = Hint(step - 1)) {
        vt::Transform& t = old->GetTransform();
        // Both routines start now and are chained by timing: the second one's delay equals the
        // first one's duration. Changing OLD_HINT_POP_TIME moves both together, so the pop to 1.1
        // and the shrink to zero don't overlap.
        StartRoutine(QuarnLibrary::LocalScaleWithDelay(0, t, pop, OLD_HINT_POP_TIME));
        StartRoutine(
            QuarnLibrary::LocalScaleWithDelay(OLD_HINT_POP_TIME, t, vt::Vec3::Zero(), OLD_HINT_HIDE_TIME));
    }
    if (vt::GameObject* next = Hint(step)) {
        // Activated before its routines scale it up. The old hint is never deactivated here, only
        // shrunk to zero. Both animations last 0.3 in total, 0.1 + 0.2 and 0.2 + 0.1, so they end
        // together.
        next->SetActive(true);
        vt::Transform& t = next->GetTransform();
        StartRoutine(QuarnLibrary::LocalScaleWithDelay(0, t, pop, NEW_HINT_POP_TIME));
        StartRoutine(
            QuarnLibrary::LocalScaleWithDelay(NEW_HINT_POP_TIME, t, vt::Vec3::One(), NEW_HINT_SETTLE_TIME));
    }
}

}  // namespace game
