#pragma once
// The hub's weapon stand: a display point and a customise point for every model of every category, and
// the collider a press on the stand lands on, which opens the weapon list view from the hub's home.

#include <cstdint>
#include <vector>

#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"

namespace vt {
class Collider;
}

namespace game {

class HubStand : public vt::Component {
    VT_TYPE(HubStand, vt::Component)

public:
    using Points = std::vector<vt::Ref<vt::Transform>>;

    vt::Ref<vt::Collider> _collider;
    Points PistolPoints, ShotgunPoints, UZIPoints, AutoPoints, RiflePoints, MachinePoints;
    Points PistolModifyPoints, ShotgunModifyPoints, UZIModifyPoints, AutoModifyPoints, RifleModifyPoints,
        MachineModifyPoints;

    void ChangeColliderStatus(bool status);
    // The customise point of a model; logs "Try to request null modify point" for a category outside the six.
    vt::Transform* GetModifyPoint(WeaponType type, int num) const;
    // The display point of a model, or null for an index or category with none.
    vt::Transform* GetDisplayPoint(WeaponType type, int num) const;

protected:
    void OnPointerDownOnCollider() override;

private:
    const Points* DisplayPoints(WeaponType type) const;
    const Points* ModifyPoints(WeaponType type) const;
};

}  // namespace game
