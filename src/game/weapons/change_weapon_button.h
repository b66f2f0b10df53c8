#pragma once
// The button that pops up next to a weapon stand while the player stands at it. It lives in the scene
// and catches taps with its own collider; a rewarded stand's button carries a video icon.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {
class Animator;
class Collider;
class SpriteRenderer;
}  // namespace vt

namespace game {

class WeaponStand;

class ChangeWeaponButton : public vt::Component {
    VT_TYPE(ChangeWeaponButton, vt::Component)

public:
    vt::Ref<WeaponStand> _myStand;
    vt::Ref<vt::Collider> _clickCollider;
    vt::Ref<vt::SpriteRenderer> _rvIcon;
    // Plays the button's entrance; optional.
    vt::Ref<vt::Animator> _animator;

    static constexpr float SHOW_TIME = 0.2f;
    // Taps are accepted once the button is up.
    static constexpr float CLICK_DELAY = 0.2f;
    static constexpr float HIDE_TIME = 0.1f;

    void ShowButton(bool rewarded);
    void HideButton();
    bool IsRewarded() const { return _isRewarded; }

protected:
    void Awake() override;
    void OnPointerDownOnCollider() override;

private:
    vt::Vec3 _targetScale = vt::Vec3::One();
    bool _isRewarded = false;
    vt::RoutineHandle _scale, _collider;
};

}  // namespace game
