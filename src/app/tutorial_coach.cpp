/*
 * Turns the current step of the first lesson into an order for the bot: a place to walk to, an
 * order without a place that keeps it still while a finger taps, or nothing, which leaves it to
 * its own fighting. The step is read afresh on every call and no plan is kept between calls, so an
 * order lasts only as long as the scene still calls for it. Taps go out through the shared
 * ScreenTaps as a side effect of asking.
 */
#include "app/tutorial_coach.h"

#include "app/screen_taps.h"
#include "game/enemies/enemy_health_system.h"
#include "game/level/game_manager.h"
#include "game/player/player_movement.h"
#include "game/props/reccuring_object.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/change_weapon_button.h"
#include "game/weapons/weapon_stand.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

// The middle of the stand's trigger, where its button comes up.
const vt::Vec3 kInFrontOfStand{0, 0, 1.1f};

}  // namespace

std::optional<TutorialCoach::Order> TutorialCoach::Next() {
    const game::Tutorial* lesson = game::Tutorial::Instance(world_);
    if (!lesson) return std::nullopt;
    const game::TutorialState step = lesson->TutorialState;
    Follow(step);
    switch (step) {
        // With no living enemy to walk to, the bot gets no order and carries on by itself.
        case game::TutorialState::Melee:
            if (std::optional<vt::Vec3> enemy = NearestLivingEnemy()) return Order{.walkTo = enemy};
            return std::nullopt;
        case game::TutorialState::GetWeapon:
            return TakeTheWeapon();
        case game::TutorialState::Reload:
            return DoubleTapTheMagazine();
        case game::TutorialState::Health:
            // The kit is a target only while it is active in the scene; a hidden one would send
            // the soldier to an empty spot.
            if (const game::ReccuringObject* kit = lesson->_healthObject.Get();
                kit && kit->GetGameObject().ActiveInHierarchy())
                return Order{.walkTo = kit->GetTransform().Position()};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Runs on every call but acts only on a change of step, printing it counted from 1, so the state
// with value 0 appears as step 1. A value without a name prints as a question mark.
void TutorialCoach::Follow(game::TutorialState step) {
    if (shown_ == step) return;
    shown_ = step;
    magazineTaps_ = 0;
    const vt::EnumNames::Value* name = VtEnumNames(step).Find(static_cast<int64_t>(step));
    std::fprintf(out_, "tutorial step %d %s\n", static_cast<int>(step) + 1, name ? name->name.c_str() : "?");
    std::fflush(out_);
}

std::optional<TutorialCoach::Order> TutorialCoach::TakeTheWeapon() {
    const game::Tutorial* lesson = game::Tutorial::Instance(world_);
    const game::WeaponStand* stand = lesson ? lesson->_weaponStand.Get() : nullptr;
    if (!stand) return std::nullopt;
    const game::ChangeWeaponButton* button = stand->_myButton.Get();
    const vt::Collider* click = button ? button->_clickCollider.Get() : nullptr;
    // The button is tapped only when the stand shows it and its collider is enabled; until then
    // the soldier keeps walking to the spot. A tap that ScreenTaps refuses needs no handling, as
    // the next call tries again.
    if (stand->ButtonIsActive() && click && click->Enabled()) {
        taps_.TapScene(click->GetTransform().Position());
        return Order{};
    }
    // The offset is added along the world's axes and does not turn with the stand: a stand at (4,
    // 0, 10) sends the soldier to (4, 0, 11.1).
    return Order{.walkTo = stand->GetTransform().Position() + kInFrontOfStand};
}

// Two taps in a row on the magazine's reload area, the thumb off the joystick meanwhile.
std::optional<TutorialCoach::Order> TutorialCoach::DoubleTapTheMagazine() {
    const game::GameUI* hud = game::GameUI::Instance(world_);
    const vt::UiSystem* ui = world_.FindSystem<vt::UiSystem>();
    // Any missing link, from the HUD down to the area's rectangle, ends in no order rather than in
    // a tap at a wrong place.
    const vt::GameObject* area =
        hud && hud->_magazinePanel ? hud->_magazinePanel->GetGameObject().Find("ReloadArea") : nullptr;
    const auto* rect = area ? area->GetComponent<vt::RectTransform>() : nullptr;
    if (!rect || !ui) return std::nullopt;
    // A pair that did not count (the area still sliding in) is tried again.
    if (magazineTaps_ >= 2 && !taps_.Tapping()) magazineTaps_ = 0;
    // TapAt refuses while the finger is down, so calls on successive frames become separate
    // presses and the count rises once for each.
    if (taps_.TapAt(ui->CanvasToScreen(rect->CanvasRect().center))) ++magazineTaps_;
    return Order{};
}

// Empty when the level, the player or a living enemy is missing.
std::optional<vt::Vec3> TutorialCoach::NearestLivingEnemy() const {
    const game::GameManager* room = game::GameManager::Instance(world_);
    const game::PlayerMovement* player = game::PlayerMovement::Instance(world_);
    if (!room || !player) return std::nullopt;
    const vt::Vec3 at = player->GetTransform().Position();
    std::optional<vt::Vec3> best;
    for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
        // An entry of the list can be null or lack a health component; both are passed over.
        const auto* health = enemy ? enemy->GetComponent<game::EnemyHealthSystem>() : nullptr;
        if (!health || !health->IsAlive()) continue;
        const vt::Vec3 p = enemy->GetTransform().Position();
        // Squared lengths give the same order without a square root: offsets (3, 0, 4) and (0, 0,
        // 6) compare as 25 and 36, so the first wins. On a tie the earlier entry stays.
        if (!best || (p - at).SqrLength() < (*best - at).SqrLength()) best = p;
    }
    return best;
}

}  // namespace app
