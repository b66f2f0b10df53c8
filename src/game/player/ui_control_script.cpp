/*
 * Turns one finger's position into two results: where the knob is drawn and the movement offset
 * handed to the room's GameManager. A pointer-down fixes the start point and raises the touched
 * flag; FixedUpdate then measures from that point until pointer-up or ChangeMovingPanel(false)
 * lowers the flag. Knob and movement are scaled separately, so the knob rests at its rim while the
 * offset goes on growing. In the room's tutorial state the graphics stay visible between touches,
 * and the first touch also advances the lesson.
 */
#include "game/player/ui_control_script.h"

#include <algorithm>
#include <cmath>

#include "game/level/game_manager.h"
#include "game/tutorial/tutorial.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_system.h"

namespace game {

VT_REFLECT(UIControlScript) {
    type.Field("_moveControlPanel", &UIControlScript::_moveControlPanel)
        .Field("_joystickPanel", &UIControlScript::_joystickPanel)
        .Field("_joystickCircle", &UIControlScript::_joystickCircle)
        .Field("TutorialFinger", &UIControlScript::TutorialFinger)
        .Field("_maxSwipeDistance", &UIControlScript::_maxSwipeDistance)
        .Field("_maxRadius", &UIControlScript::_maxRadius)
        .Method("MoveControlPanelMouseDown", &UIControlScript::MoveControlPanelMouseDown)
        .Method("MoveControlPanelMouseUp", &UIControlScript::MoveControlPanelMouseUp)
        .Method("ChangeMovingPanel", &UIControlScript::ChangeMovingPanel);
}

// Linear up to the rim: with a radius of 105 and a swipe distance of 450, a finger 225 pixels away
// gives 52.5, and one 900 pixels away gives 210, cut to 105. The negated test also catches NaN,
// and it keeps zero out of the division.
float UIControlScript::KnobRadius(float distance, float maxRadius, float maxSwipeDistance) {
    // A joystick authored without a swipe distance sends the knob straight to its rim.
    if (!(maxSwipeDistance > 0)) return maxRadius;
    return std::min(distance * maxRadius / maxSwipeDistance, maxRadius);
}

vt::Vec3 UIControlScript::KnobPosition(float angle, float radius) {
    const float a = angle * vt::kDeg2Rad;
    return {std::cos(a) * radius, std::sin(a) * radius, 0};
}

// On a screen 1000 pixels high one unit is 30 pixels, so a finger 60 pixels to the right gives x =
// 2. The result is not capped, and the caller must rule out a height of zero.
vt::Vec3 UIControlScript::MoveDelta(vt::Vec3 start, vt::Vec3 finger, float screenHeight) {
    return (finger - start) / (DELTA_SCREEN_SHARE * screenHeight);
}

void UIControlScript::Awake() {
    GetWorld().RegisterInstance(*this);
}

void UIControlScript::Start() {
    screenHeight = GetWorld().GetInput().ScreenSize().y;
    if (IsTutorialScene() && _joystickPanel) _joystickPanel->SetActive(true);
}

bool UIControlScript::IsTutorialScene() const {
    // Without a room this is false, and the joystick behaves as in an ordinary level.
    const GameManager* room = GameManager::Instance(GetWorld());
    return room && room->State == GameState::Tutorial;
}

vt::Vec3 UIControlScript::FingerPosition() const {
    const vt::Vec2 p = GetWorld().GetInput().PointerPosition();
    return {p.x, p.y, 0};
}

void UIControlScript::MoveControlPanelMouseDown() {
    if (GameManager* room = GameManager::Instance(GetWorld())) room->StartControlMovePanel();
    _moveControlPanelTouched = true;
    _startMousePos = FingerPosition();
    _startMoveControlPanelPos = _startMousePos;
    if (_joystickPanel) {
        // The finger is in screen pixels while the panel is placed in canvas units, hence the
        // conversion; the start position itself stays in pixels for FixedUpdate.
        const vt::Vec2 centre = GetWorld().System<vt::UiSystem>().ScreenToCanvas(
            {_startMoveControlPanelPos.x, _startMoveControlPanelPos.y});
        _joystickPanel->GetTransform().SetLocalPosition({centre.x, centre.y, 0});
        _joystickPanel->SetActive(true);
    }
    // The knob still has its place from the last touch, and FixedUpdate does not move it while the
    // finger is within KNOB_MIN_DISTANCE.
    if (_joystickCircle) _joystickCircle->SetLocalPosition(vt::Vec3::Zero());
    // The first touch of the lesson moves it on; later touches do not.
    if (IsTutorialScene() && !_tutorialMovement) {
        _tutorialMovement = true;
        if (Tutorial* tutorial = Tutorial::Instance(GetWorld())) tutorial->GoToNextState();
    }
}

// Does not ask whether a touch was under way: the finish goes to the room on each call, including
// one made for a pause.
void UIControlScript::MoveControlPanelMouseUp() {
    FinishControlMovePanel();
    _moveControlPanelTouched = false;
    // The first tutorial scene keeps the joystick in view from the start.
    if (!IsTutorialScene() && _joystickPanel) _joystickPanel->SetActive(false);
    if (TutorialFinger) TutorialFinger->SetActive(false);
}

void UIControlScript::ChangeMovingPanel(bool status) {
    if (_moveControlPanel) _moveControlPanel->SetActive(status);
    if (_joystickPanel) _joystickPanel->SetActive(status);
    // Stops FixedUpdate from passing on further offsets. Showing the panel again does not raise
    // the flag; that takes a new pointer-down.
    if (!status) _moveControlPanelTouched = false;
}

void UIControlScript::FixedUpdate() {
    if (!_moveControlPanelTouched) return;
    mousePosition = FingerPosition();
    const vt::Vec3 offset = mousePosition - _startMousePos;
    _currentSwipeDistance = offset.Length();
    _currentRadius = KnobRadius(_currentSwipeDistance, _maxRadius, _maxSwipeDistance);
    // The two thresholds differ: at 1.8 pixels the squared length is 3.24, above 2, so movement is
    // already passed on while the knob still waits for more than 2 pixels.
    if (_currentSwipeDistance > KNOB_MIN_DISTANCE && _joystickCircle) {
        _currentAngle = std::atan2(offset.y, offset.x) * vt::kRad2Deg;
        _joystickCircle->SetLocalPosition(KnobPosition(_currentAngle, _currentRadius));
    }
    // A screen of no height (a minimised window) has no meaningful offset.
    if (offset.SqrLength() > MOVE_MIN_SQR_DISTANCE && screenHeight > 0)
        ControlMovePanel(MoveDelta(_startMousePos, mousePosition, screenHeight));
}

// The finger reaches the soldier through the room's controller, which pauses and ends the room.
void UIControlScript::ControlMovePanel(vt::Vec3 delta) {
    if (GameManager* room = GameManager::Instance(GetWorld())) room->ControlMovePanel(delta);
}

void UIControlScript::FinishControlMovePanel() {
    if (GameManager* room = GameManager::Instance(GetWorld())) room->FinishControlMovePanel();
}

}  // namespace game
