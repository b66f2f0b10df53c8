#pragma once
// The hub's character: wears the chosen character skin, shows the armour tier of each worn part's level,
// shows a level label above each worn part in the character view, holds a copy of the last weapon looked
// at and opens the character view when tapped.
//
// Armour tiers: part i at level L shows its objects n × (L − 1) to n × L − 1 (n its tier size). Levels
// have no upper bound, so a level past the authored tiers keeps the last authored tier on: the label
// still tells the true level.

#include <cstdint>
#include <span>
#include <vector>

#include "game/weapons/weapon_type.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class Animator;
class Collider;
class SkinnedMeshRenderer;
class TextMesh;
}  // namespace vt

namespace game {

class Weapon;

class CharacterHub : public vt::Component {
    VT_TYPE(CharacterHub, vt::Component)

public:
    using Points = std::vector<vt::Ref<vt::Transform>>;
    using Pieces = std::vector<vt::Ref<vt::GameObject>>;

    std::vector<vt::Ref<vt::SkinnedMeshRenderer>> _characterSkins;  // index = skin number
    vt::Ref<vt::Animator> _characterAnimator;
    Points _pistolIdlePoints, _shotgunIdlePoints, _uziIdlePoints, _autoIdlePoints, _rifleIdlePoints,
        _machineIdlePoints;  // one per model index
    vt::Ref<vt::Collider> _collider;
    Points _shieldInfoPanels;  // one per armour part
    std::vector<vt::Ref<vt::TextMesh>> _shieldLevelText;
    Pieces _armorHeadParts;
    int32_t _armorHeadPartsCountPerUpgrade = 1;
    Pieces _armorBodyParts;
    int32_t _armorBodyPartsCountPerUpgrade = 1;
    Pieces _armorShouldersParts;
    int32_t _armorShouldersPartsCountPerUpgrade = 1;
    Pieces _armorHandsParts;
    int32_t _armorHandsPartsCountPerUpgrade = 1;
    Pieces _armorHipsParts;
    int32_t _armorHipsPartsCountPerUpgrade = 1;

    static constexpr float TAP_CHECK_DELAY = 0.05f;
    static constexpr int UPGRADE_ANIMATION_COUNT = 5;

    static CharacterHub* Instance(const vt::World& world) { return world.Instance<CharacterHub>(); }

    void CheckPlayButtonPressing();
    void ChangeColliderStatus(bool status);
    void UpdateCharacterSkin(int skinNumber);
    void ShowShieldParts();
    void ShowShieldInfo();
    void HideShieldInfo();
    void UpdateShieldInfo(int shieldNumber);
    // Puts the weapon copy into the hands in its category's pose; the copy held before is destroyed.
    void SetWeaponToPlayer(Weapon& weapon, WeaponType type, int modelNum);

    Weapon* LastWeaponInHand() const;
    // The first and one-past-last object of the tier that `level` shows for part `part`.
    struct Tier {
        size_t first = 0, end = 0;
    };
    Tier TierOf(int part, int32_t level) const;

protected:
    void Awake() override;
    void Start() override;
    void OnPointerDownOnCollider() override;

private:
    std::span<const vt::Ref<vt::GameObject>> PartPieces(int part) const;
    void SetTier(int part, int32_t level, bool active) const;
    // The saved level of a worn part, or 0 for a part not worn (or no record).
    int32_t WornLevel(int part) const;
    void ShowLabel(int part, int32_t level) const;

    vt::Ref<Weapon> _lastWeaponInHand;
};

}  // namespace game
