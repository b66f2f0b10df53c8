#pragma once
// The floating joystick: a touch anywhere on the movement area sets the joystick's centre there; every
// physics step while the finger is down the knob follows the finger (up to its rim) and the finger's
// offset, scaled by the screen height, goes on to the player's movement.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace game {

class UIControlScript : public vt::Component {
    VT_TYPE(UIControlScript, vt::Component)

public:
    // The touch area: its pointer-down and pointer-up call MoveControlPanelMouseDown and ...Up.
    vt::Ref<vt::GameObject> _moveControlPanel;
    // The joystick graphics, placed directly on the canvas; the knob is inside them.
    vt::Ref<vt::GameObject> _joystickPanel;
    vt::Ref<vt::Transform> _joystickCircle;
    // The hint finger of the first tutorial scene, hidden once the finger is lifted.
    vt::Ref<vt::GameObject> TutorialFinger;
    // Finger distance in pixels at which the knob reaches its rim.
    float _maxSwipeDistance = 450;
    // Knob travel in the joystick's local units.
    float _maxRadius = 105;

    // The finger of the current step and the screen height, both in pixels.
    vt::Vec3 mousePosition;
    float screenHeight = 0;

    // The offset passed on is in units of this share of the screen height.
    static constexpr float DELTA_SCREEN_SHARE = 0.03f;
    // The knob moves once the finger is farther than this many pixels from the centre...
    static constexpr float KNOB_MIN_DISTANCE = 2;
    // ...and the offset is passed on once its squared length in pixels is above this.
    static constexpr float MOVE_MIN_SQR_DISTANCE = 2;

    static UIControlScript* Instance(const vt::World& world) { return world.Instance<UIControlScript>(); }

    void MoveControlPanelMouseDown();
    // Also called by the level controller when it pauses.
    void MoveControlPanelMouseUp();
    // Shows or hides the touch area and the joystick graphics together; hiding forgets a finger that is down.
    void ChangeMovingPanel(bool status);

    bool IsTouched() const { return _moveControlPanelTouched; }

    // The knob's distance from the centre for a finger `distance` pixels away: proportional, up to the rim.
    static float KnobRadius(float distance, float maxRadius, float maxSwipeDistance);
    // The knob's local position at `radius` in the direction `angle` (degrees from the screen's x axis).
    static vt::Vec3 KnobPosition(float angle, float radius);
    // The offset handed to the movement: per component, pixels over 0.03 × the screen height.
    static vt::Vec3 MoveDelta(vt::Vec3 start, vt::Vec3 finger, float screenHeight);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    // The level controller's joystick calls do not forward yet; until they do, the player is called
    // here directly (its StartControlMovePanel does nothing and is left out).
    void ControlMovePanel(vt::Vec3 delta);
    void FinishControlMovePanel();
    bool IsTutorialScene() const;
    vt::Vec3 FingerPosition() const;

    vt::Vec3 _startMoveControlPanelPos, _startMousePos;
    float _currentSwipeDistance = 0;
    float _currentRadius = 0;
    float _currentAngle = 0;  // degrees, from the screen's x axis
    bool _moveControlPanelTouched = false;
    bool _tutorialMovement = false;
};

}  // namespace game
