/*
 * Shows, hides and handles the in-world button of a weapon stand. The button appears by growing
 * from zero scale, and its collider takes clicks only after a delay. The stored routine handles
 * let a show and a hide cancel each other.
 */
#include "game/weapons/change_weapon_button.h"

#include "game/motion/quarn_library.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_stand.h"
#include "platform/animation/animator.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/ui/sprite_renderer.h"

namespace game {

VT_REFLECT(ChangeWeaponButton) {
    type.Field("_myStand", &ChangeWeaponButton::_myStand)
        .Field("_clickCollider", &ChangeWeaponButton::_clickCollider)
        .Field("_rvIcon", &ChangeWeaponButton::_rvIcon)
        .Field("_animator", &ChangeWeaponButton::_animator);
    type.Method("HideButton", &ChangeWeaponButton::HideButton);
}

void ChangeWeaponButton::Awake() {
    // The authored size must be read before the scale is set to zero below, as ShowButton grows
    // back to it.
    _targetScale = GetTransform().LocalScale();
    if (_clickCollider) _clickCollider->SetEnabled(false);
    GetTransform().SetLocalScale(vt::Vec3::Zero());
}

void ChangeWeaponButton::ShowButton(bool rewarded) {
    _isRewarded = rewarded;
    if (rewarded && _rvIcon) _rvIcon->SetEnabled(true);
    if (_animator) _animator->SetEnabled(true);
    // The engine's state machines move no transforms: the button grows back to its authored size itself.
    StopRoutine(_scale);
    _scale = StartRoutine(QuarnLibrary::LocalScale(GetTransform(), _targetScale, SHOW_TIME));
    // Drops an activation still pending from an earlier show, so the click delay counts from the
    // latest one.
    StopRoutine(_collider);
    if (_clickCollider)
        _collider = StartRoutine(QuarnLibrary::ActivateCollider(*_clickCollider, CLICK_DELAY, true));
}

void ChangeWeaponButton::HideButton() {
    // A show still under way must not switch the collider back on after this.
    StopRoutine(_collider);
    if (_clickCollider) _clickCollider->SetEnabled(false);
    if (_animator) _animator->SetEnabled(false);
    // Growing and shrinking write the same scale, so only one may run.
    StopRoutine(_scale);
    _scale = StartRoutine(QuarnLibrary::LocalScale(GetTransform(), vt::Vec3::Zero(), HIDE_TIME));
}

void ChangeWeaponButton::OnPointerDownOnCollider() {
    // The button hides after a click even when no stand is set.
    if (WeaponStand* stand = _myStand.Get()) stand->ClickOnWeaponButton();
    HideButton();
}

}  // namespace game
