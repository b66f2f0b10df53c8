#pragma once
// What the start booth of an arena scene offers: per stand slot 1 to 3 a category and a model per
// category. There are no machine-gun model fields; a machine-gun slot takes its rifle field's model.

#include <array>
#include <cstdint>
#include <optional>

#include "game/arena/model_lists.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/component.h"

namespace game {

class ArenaBoothSetting : public vt::Component {
    VT_TYPE(ArenaBoothSetting, vt::Component)

public:
    WeaponType Type1 = WeaponType::Pistol, Type2 = WeaponType::Pistol, Type3 = WeaponType::Pistol;
    PistolList Pistol1 = PistolList::none, Pistol2 = PistolList::none, Pistol3 = PistolList::none;
    ShotgunList Shotgun1 = ShotgunList::none, Shotgun2 = ShotgunList::none, Shotgun3 = ShotgunList::none;
    UZIList UZI1 = UZIList::none, UZI2 = UZIList::none, UZI3 = UZIList::none;
    AutoList Auto1 = AutoList::none, Auto2 = AutoList::none, Auto3 = AutoList::none;
    RifleList Rifle1 = RifleList::none, Rifle2 = RifleList::none, Rifle3 = RifleList::none;

    static constexpr size_t SLOT_COUNT = 3;

    struct Offer {
        WeaponType type = WeaponType::Pistol;
        // The model number, from 1.
        int32_t model = 0;
        bool operator==(const Offer&) const = default;
    };
    // The offer of slot 0 to 2 (stand 0 to 2); none for a slot whose type is no weapon category.
    std::optional<Offer> SlotOffer(size_t slot) const;
};

}  // namespace game
