#pragma once
// Steers the soldier. The joystick's offset turns the body and sets its velocity; independently of the
// body, the visible model turns toward the target enemy, a ground marker sits under that enemy, and once
// the room is cleared an arrow over the player points to the finish door while the door is far.

#include <optional>

#include "game/abilities/ability_class.h"
#include "game/level/game_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class Rigidbody;
}

namespace game {

class PlayerMovement : public vt::Component {
    VT_TYPE(PlayerMovement, vt::Component)

public:
    // Hidden by scaling it to zero.
    vt::Ref<vt::Transform> _targetPointer;
    // The visible model, a child of the body.
    vt::Ref<vt::Transform> _playerModel;
    // Placed ahead of the body in the walking direction; the body looks at it.
    vt::Ref<vt::Transform> _playerPointer;
    vt::Ref<vt::Transform> _finishArrow;
    // The velocity is forward × fixed time step × this factor.
    float _movementSpeed = 250;
    // Share of the remaining turn done per frame while the model turns to the target.
    float _rotateSpeed = 0.3f;

    vt::Ref<vt::Transform> CurrentTargetObject;
    // Set while the player stands in a camera-switch zone; read by the camera follow point.
    bool HasHorizontalMove = false;
    // Degrees between the model's heading and the target's direction in the last frame, before smoothing.
    float CurrentTargetAngle = 0;

    // A joystick offset whose squared length is at most this only turns the body.
    static constexpr float MOVE_THRESHOLD = 0.02f;
    // The low-health speed factor applies while this share of the health is below the total health.
    static constexpr float LOW_HEALTH_SHARE = 0.3f;
    // Squared distance to the finish door beyond which the arrow is shown.
    static constexpr float FINISH_ARROW_DISTANCE = 350;
    static constexpr float FINISH_ARROW_FIRST_CHECK = 4;
    static constexpr float FINISH_ARROW_CHECK_PERIOD = 1;

    static PlayerMovement* Instance(const vt::World& world) { return world.Instance<PlayerMovement>(); }

    // Every physics step while a finger is on the joystick: x of the offset maps to world x, y to world z.
    void MovePlayer(vt::Vec3 delta);
    // The finger was lifted. The velocity is left alone: the body's own damping brings it to rest.
    void StopMoving();
    // Squared length of the body's velocity.
    float GetSpeed() const;
    void SetEnemyTarget(vt::Transform& enemy);
    void SetNoTarget();
    // Faces an enemy that came into melee reach.
    void LookAtEnemy(vt::Transform& enemy);
    void HideTargetPointer();
    // An enemy left melee reach: the model stops facing it, nothing else changes.
    void StopLookingAtEnemy() { _isLookAtEnemy = false; }
    void EnableMoving() { _enableMoving = true; }
    void DisableMoving() { _enableMoving = false; }
    // The room is cleared: the arrow check runs after 4 s and then every second for the rest of the room.
    void ShowFinishArrowWithDelay();
    void CheckFinishArrow();
    // Shows or hides the arrow by the player's distance to the door (the check's work, door given).
    void UpdateFinishArrow(const vt::Transform& door);

    bool IsLookAtEnemy() const { return _isLookAtEnemy; }
    bool GoesOnFinish() const { return _goOnFinish; }
    bool IsArrowShowsFinish() const { return _isArrowShowsFinish; }

    struct HealthReading {
        float health = 0;
        float totalHealth = 0;
    };
    // The factor on the walking speed: none outside regular rooms; in them the ability's speed factor,
    // and the low-health factor while 0.3 × health is below the total health. Without a health reading
    // the low-health factor is left out.
    static float SpeedKoef(GameState state, const AbilityClass& abilities,
                           std::optional<HealthReading> health);
    // After the finger is lifted the gun stays raised while a target is faced with a weapon in hand, and
    // on the way to the finish door.
    static bool IdleWithGun(bool isLookAtEnemy, bool holdsWeapon, bool goOnFinish);
    enum class ArrowChange { None, Show, Hide };
    static ArrowChange FinishArrowChange(float sqrDistanceToDoor, bool arrowShown);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Without a health system (the arena's player, a test) the player counts as alive, with no reading.
    std::optional<HealthReading> PlayerHealth() const;
    bool IsAlive() const;
    // The room's finish door, which the arrow points at once the room is cleared.
    const vt::Transform* FinishDoor() const;
    void FaceTarget(vt::Transform& model, const vt::Transform& target);
    void PlaceTargetPointer(const vt::Transform& enemy);
    // The heads-up display's circle over the target's screen point, sized by the current accuracy.
    void MoveAccuracyCircle(const vt::Transform& target);
    // A turn back to rest from an earlier SetNoTarget would fight the facing.
    void StartFacing(vt::Transform& enemy);
    void ShowFinishArrow(vt::Transform& arrow);
    void HideFinishArrow(vt::Transform& arrow);

    vt::Ref<vt::Rigidbody> _rigidbody;
    vt::Vec3 _targetPointerScale = vt::Vec3::One();
    float _lastPlayerY = 0;
    bool _goOnFinish = false;
    bool _isLookAtEnemy = false;
    bool _enableMoving = true;
    bool _isArrowShowsFinish = false;
    vt::RoutineHandle _modelTurn, _arrowScale, _arrowDeactivate;
};

}  // namespace game
