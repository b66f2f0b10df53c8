#pragma once
// The small closed area every regular room begins in: up to three weapon stands, a health and an armour
// potion, and a double door into the room. From the room number and the category of the weapon in hand
// it decides what the stands offer (favourite models of other categories for free, a category's top
// model behind a rewarded video), opens and closes the door as the player comes and goes at the exit,
// and shuts the booth for good once the player has walked through.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/state/weapon_data_class.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class AudioSource;
}

namespace game {

class StartBooth : public vt::Component {
    VT_TYPE(StartBooth, vt::Component)

public:
    static constexpr int HEALTH_POTION = 3;
    static constexpr float ARMOR_POTION_SHARE = 0.5f;
    using NameList = std::vector<std::string>;

    vt::Ref<vt::GameObject> _healthPrefab, _armorPrefab;
    vt::Ref<vt::Transform> _leftDoor, _rightDoor;
    vt::Ref<vt::GameObject> _exitArrows;
    // Stand 0, 1, 2, each carrying a WeaponStand, and the decorative rack hidden together with each.
    std::vector<vt::Ref<vt::GameObject>> _weaponStands;
    std::vector<vt::Ref<vt::GameObject>> _visualStand;
    vt::Ref<vt::AudioSource> _audiosource;
    vt::Ref<vt::AudioClip> _startLevelSound;
    std::vector<vt::Ref<vt::GameObject>> _fxToDisableOnExit;
    // Display names of each category's models, by model index.
    NameList _pistolNames, _shotgunNames, _semiNames, _autoNames, _rifleNames, _machineNames;
    bool _enableHealthPotion = true, _enableArmorPotion = true;

    static constexpr size_t STAND_COUNT = 3;
    static constexpr float INITIALIZE_DELAY = 0.2f;
    static constexpr float DOOR_OPEN_ANGLE = 90;
    static constexpr float DOOR_TURN_TIME = 0.4f;
    static constexpr float DOOR_CLOSE_TIME = 0.6f;
    static constexpr float POTION_HIDE_TIME = 0.5f;
    static constexpr float POTION_DEACTIVATE_TIME = 0.6f;
    static constexpr int32_t BONUS_MODEL = 8;
    static constexpr int32_t BONUS_MACHINE_MODEL = 3;

    static StartBooth* Instance(const vt::World& world) { return world.Instance<StartBooth>(); }

    // What one stand shows at the start of a room.
    struct StandOffer {
        enum class Kind { Unchanged, Hidden, Weapon };
        Kind kind = Kind::Unchanged;
        WeaponType type = WeaponType::Pistol;
        int32_t model = 0;
        bool rewarded = false;
        // Hidden instead when it would offer the weapon the player already carries.
        bool tested = false;
        bool operator==(const StandOffer&) const = default;
    };
    // The three stands for a room and the category held (none: no weapon in hand).
    static std::array<StandOffer, STAND_COUNT> StandOffers(int32_t room, std::optional<WeaponType> held,
                                                           const WeaponDataClass& data);
    // The stands' category label; arena scenes call the sub-machine guns "Semi Auto".
    static const char* CategoryLabel(WeaponType type, bool arena);
    // The entry of the category's name list, or empty when the list has none.
    std::string ModelName(WeaponType type, int32_t model) const;

    // Named delayed call 0.2 s after the first frame: potion values and stand contents.
    void InitializeStartBooth();
    void ClearStandsButtons();
    void TryToOpenDoor();
    void TryToCloseDoor();
    // The player walked through into the room: the booth shuts for good.
    void CloseDoor();
    void CheckHealthPotion();
    void CheckArmorPotion();

    bool DoorEnabled() const { return _doorEnabled; }

protected:
    void Awake() override;
    void Start() override;

private:
    void FillStands(int32_t room);
    // The arena's own offers, from the booth's ArenaBoothSetting and the scene's arena templates.
    void FillArenaStands();
    void Fill(size_t stand, const StandOffer& offer);
    void HideStand(size_t stand);
    void TurnDoor(vt::Vec3 left, vt::Vec3 right, float time);

    vt::Vec3 _leftOpenDoorAngle, _rightOpenDoorAngle, _leftCloseDoorAngle, _rightCloseDoorAngle;
    vt::RoutineHandle _leftDoorCoroutine, _rightDoorCoroutine;
    bool _doorEnabled = true;
};

}  // namespace game
