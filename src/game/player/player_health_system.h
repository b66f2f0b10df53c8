#pragma once
// The soldier's health and the armour shield. Every worn armour piece becomes one shield part of
// level × 3 points; an enemy bullet drains the outermost part that still holds points, and only an empty
// shield lets it reach health. An emptied part's model piece breaks off and falls away; a refill puts it
// back. A small bar panel follows the player with the health bar and one bar per part (filled in reverse
// order). At zero health the body goes limp and the room's game over starts. The shield is handed from
// room to room through the progress record; health restarts every room of a level at the value stored
// when the level began. The newest one is the world's instance. The shield's parts, bars and model pieces
// are in player_health_system_shield.cpp.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class Collider;
class Image;
class Rigidbody;
}  // namespace vt

namespace game {

class PlayerHealthSystem : public vt::Component {
    VT_TYPE(PlayerHealthSystem, vt::Component)

public:
    vt::Ref<vt::Transform> _healthCanvas;
    float _healthCanvasDefaultScale = 0.06f;
    vt::Ref<vt::Collider> _colliderForEnemySearch;
    vt::Ref<vt::Collider> _colliderForSolidWalls;
    vt::Ref<vt::Transform> _healthBarPanel;
    vt::Ref<vt::Image> _healthBarFiller;
    // Hidden by scaling it to zero while no part holds points.
    vt::Ref<vt::Transform> _shieldBarPanel;
    vt::Ref<vt::GameObject> _shieldBase;
    std::vector<vt::Ref<vt::Transform>> _shieldBars;
    // The model pieces of armour pieces 0 (head) to 4 (hips).
    std::vector<vt::Ref<vt::GameObject>> _armorHeadParts, _armorBodyParts, _armorShouldersParts,
        _armorHandsParts, _armorHipsParts;
    std::vector<vt::Ref<vt::Image>> _shieldFillers;
    // Fill colour per armour level.
    std::vector<vt::Color> _shieldFillerColors;
    vt::Ref<vt::GameObject> _abilityShield;
    // Pushed away from the bullet at death.
    vt::Ref<vt::Rigidbody> _bodyPart;
    // The limp body: its colliders and parts.
    std::vector<vt::Ref<vt::Collider>> _colliderParts;
    std::vector<vt::Ref<vt::Rigidbody>> _ragdollBodies;

    static constexpr float DEFAULT_HEALTH = 5;
    static constexpr float TUTORIAL_HEALTH = 4;
    static constexpr float SHIELD_POINTS_PER_LEVEL = 3;
    static constexpr float RECOVERY_PERIOD = 1;
    static constexpr float LOW_HEALTH_SHARE = 0.3f;

    static PlayerHealthSystem* Instance(const vt::World& world) {
        return world.Instance<PlayerHealthSystem>();
    }

    float Health() const { return _health; }
    // A value that is not a number leaves health as it is; infinities stop at the largest float.
    void SetHealth(float value);
    bool IsAlive() const { return _health > 0; }

    // An enemy bullet hit the player at `damagePos`; `damage` already carries the room's enemy factor.
    void GetDamageFromBullet(vt::Vec3 damagePos, float damage);
    // Adds armour points from the outermost part that may hold points outwards; what no part can take
    // is lost. Parts that are full again get their model pieces back.
    void UpdateAndRecoveryShield(float armorPoint);
    // Fills the health bar; at 0 or less the health and shield panels are hidden.
    void UpdateHealthPanel(float current, float total);
    // The maximum times the room's health factor, the current health scaled in proportion.
    void UpdateHealth();
    // Hands the shield to the next room of the level.
    void SaveCurrentHealth();
    // The revive: rigid body, full health, colliders and shield base back.
    void RestoreHealth();
    // The room was cleared.
    void HideHealth();
    void StopOnPause() { _isHealthSystemActive = false; }
    void ContinueAfterPause() { _isHealthSystemActive = true; }
    // Shows the ability shield.
    void EnableShield();
    // True unless health is at least 1 / LOW_HEALTH_SHARE times the maximum.
    bool IsLowHealth() const { return LOW_HEALTH_SHARE * _health < _totalHealth; }
    // The full points of every part minus the points still held.
    float GetLostArmorPoints() const;
    void UpdateShieldBar(int32_t shieldBarNumber, float data);

    // --- the formulas, kept apart so that tables can test them ---
    struct HealthAndMaximum {
        float health;
        float maximum;
    };
    // The maximum times `koef` and health in proportion; a maximum of 0 leaves health as it is, and no
    // infinity or NaN comes out.
    static HealthAndMaximum ScaledHealth(float health, float maximum, float koef);
    // Where bar `index` of `count` bars stands when bar 1 stands at x = `spacing`: the bars centred on 0.
    static vt::Vec3 ShieldBarPosition(int32_t index, int32_t count, float spacing, float y);
    // The share of a bar that `value` of `full` fills, 0 to 1; 0 when there is nothing to fill.
    static float BarShare(float value, float full);
    // One frame of a recovery countdown: true when it ran out (and starts again from RECOVERY_PERIOD).
    static bool RecoveryTick(float& timer, float deltaTime);

    // The shield's state, for the heads-up display, the booth and tests.
    const std::vector<float>& ShieldParts() const { return _shieldParts; }
    const std::vector<float>& ShieldFullParts() const { return _shieldFullParts; }
    int32_t ActiveShieldArmorNum() const { return _activeShieldArmorNum; }
    float TotalHealth() const { return _totalHealth; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartDefaultRoom();
    void StartTutorialRoom();
    // Appends a worn armour piece's part and shows its model pieces.
    void AddShieldPart(size_t piece, float points, size_t colour);
    void RecordModelPieces();
    void LayOutShieldBars();
    // The bar that shows part `part`: parts fill the bars in reverse order.
    void ShowShieldPart(size_t part);
    // Takes a part's model piece off the body; null when the part has none.
    vt::GameObject* DetachModelPiece(size_t part);
    // Detached and thrown as a falling body, then sunk out of sight.
    void ThrowModelPiece(size_t part);
    void HideModelPiece(size_t part, float deltaY, float time, float delay);
    void ReattachModelPiece(size_t part);
    void SetShieldPanelShown(bool shown);
    void SetBodyColliders(bool enabled);
    void SetLimp(bool limp);
    void Die(vt::Vec3 damagePos);
    void ShakeCamera(float intensity, float time);
    void RecoverAutomatically(float deltaTime);
    const std::vector<vt::Ref<vt::GameObject>>* ArmorModelPieces(size_t piece) const;

    // What partners give; each reads as absent until its system is in the game.
    vt::Transform* SearchSphere() const;
    bool AbilityHolderExists() const;
    void PlayShieldDamageEffect();
    void PlayHealthDamageEffect();

    float _health = 0;
    vt::Vec3 _deltaHealthCanvas;
    vt::Vec3 _deltaSearchSphere;
    vt::Ref<vt::Transform> _searchSphere;
    std::vector<vt::Ref<vt::GameObject>> _shieldPartsModels;
    std::vector<vt::Ref<vt::Transform>> _shieldPartsParents;
    std::vector<vt::Vec3> _shieldPartsModelsPositions;
    std::vector<vt::Quat> _shieldPartsModelsRotations;
    // The fall of each thrown-off model piece, stopped when the piece is put back.
    std::vector<vt::RoutineHandle> _shieldPartsHides;
    std::vector<float> _shieldParts;
    std::vector<float> _shieldFullParts;
    float _totalHealth = 0;
    float _healthRecoveryTimer = RECOVERY_PERIOD;
    float _armorRecoveryTimer = RECOVERY_PERIOD;
    int32_t _activeShieldArmorNum = -1;
    bool _isHealthSystemActive = true;
    bool _isAbilityHolderActive = false;
};

}  // namespace game
