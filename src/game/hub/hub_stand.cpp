/*
 * Finds the transform a weapon model is parented to on the stand and passes presses on the stand
 * to the hub controller. A lookup first chooses the point list for the category, then Entry picks
 * the model's slot in it. The lists are filled through reflection, so their lengths are checked at
 * each lookup.
 */
#include "game/hub/hub_stand.h"

#include "game/hub/hub_controller.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace game {

// The strings are separate from the member names, so renaming a member alone leaves its reflected
// name as it was.
VT_REFLECT(HubStand) {
    type.Field("_collider", &HubStand::_collider)
        .Field("PistolPoints", &HubStand::PistolPoints)
        .Field("ShotgunPoints", &HubStand::ShotgunPoints)
        .Field("UZIPoints", &HubStand::UZIPoints)
        .Field("AutoPoints", &HubStand::AutoPoints)
        .Field("RiflePoints", &HubStand::RiflePoints)
        .Field("MachinePoints", &HubStand::MachinePoints)
        .Field("PistolModifyPoints", &HubStand::PistolModifyPoints)
        .Field("ShotgunModifyPoints", &HubStand::ShotgunModifyPoints)
        .Field("UZIModifyPoints", &HubStand::UZIModifyPoints)
        .Field("AutoModifyPoints", &HubStand::AutoModifyPoints)
        .Field("RifleModifyPoints", &HubStand::RifleModifyPoints)
        .Field("MachineModifyPoints", &HubStand::MachineModifyPoints);
}

namespace {

// A null list, a negative number and one past the end all give null. The sign is tested before the
// cast, which would turn -1 into a huge index.
vt::Transform* Entry(const HubStand::Points* points, int num) {
    if (!points || num < 0 || static_cast<size_t>(num) >= points->size()) return nullptr;
    return (*points)[static_cast<size_t>(num)].Get();
}

}  // namespace

// The controller tests for home again and also asks the tour's gate, so a press here may still
// open nothing.
void HubStand::OnPointerDownOnCollider() {
    HubController* hub = HubController::Instance(GetWorld());
    if (hub && hub->State == HubStates::Home) hub->TapOnWeaponStand();
}

void HubStand::ChangeColliderStatus(bool status) {
    if (vt::Collider* collider = _collider.Get()) collider->SetEnabled(status);
}

// Semi maps to the UZI lists, here and in ModifyPoints. The switch has no default, which lets a
// compiler warn when a new category is not handled.
const HubStand::Points* HubStand::DisplayPoints(WeaponType type) const {
    switch (type) {
        case WeaponType::Pistol:
            return &PistolPoints;
        case WeaponType::Shotgun:
            return &ShotgunPoints;
        case WeaponType::Semi:
            return &UZIPoints;
        case WeaponType::Auto:
            return &AutoPoints;
        case WeaponType::Rifle:
            return &RiflePoints;
        case WeaponType::Machine:
            return &MachinePoints;
    }
    return nullptr;
}

const HubStand::Points* HubStand::ModifyPoints(WeaponType type) const {
    switch (type) {
        case WeaponType::Pistol:
            return &PistolModifyPoints;
        case WeaponType::Shotgun:
            return &ShotgunModifyPoints;
        case WeaponType::Semi:
            return &UZIModifyPoints;
        case WeaponType::Auto:
            return &AutoModifyPoints;
        case WeaponType::Rifle:
            return &RifleModifyPoints;
        case WeaponType::Machine:
            return &MachineModifyPoints;
    }
    return nullptr;
}

vt::Transform* HubStand::GetModifyPoint(WeaponType type, int num) const {
    const Points* points = ModifyPoints(type);
    // Only an unknown category is logged; a model without a slot gives null quietly from Entry.
    if (!points) {
        vt::Log::Error("Try to request null modify point");
        return nullptr;
    }
    return Entry(points, num);
}

// An unknown category reaches Entry as a null list, so it gives null without a log entry.
vt::Transform* HubStand::GetDisplayPoint(WeaponType type, int num) const {
    return Entry(DisplayPoints(type), num);
}

}  // namespace game
