#pragma once
// The one long-lived game-state object: the four saved records, the weapon templates and pictures, the
// weapon for the next room, the room and level numbers, the sound and vibration throttles, and the
// reminders scheduled at each start. Other systems change the records and save them themselves.

#include <array>
#include <vector>

#include "game/state/armor_data_class.h"
#include "game/state/player_data_class.h"
#include "game/state/progress_data_class.h"
#include "game/state/weapon_data_class.h"
#include "game/weapons/weapon.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class IntStore;
class SaveFileStore;
}  // namespace vt

namespace game {

class GlobalGameManager : public vt::Component {
    VT_TYPE(GlobalGameManager, vt::Component)

public:
    using WeaponList = std::vector<vt::Ref<Weapon>>;
    using SpriteList = std::vector<vt::Ref<vt::Sprite>>;

    WeaponList Pistols, Shotguns, UZIs, Autos, Rifles, Machines;
    WeaponDataClass weaponData;
    ArmorDataClass armorData;
    PlayerDataClass playerData;
    ProgressDataClass progressData;
    SpriteList PistolSpriteCollection, PistolIconCollection, ShotgunSpriteCollection, ShotgunIconCollection,
        SemiSpriteCollection, SemiIconCollection, AutoSpriteCollection, AutoIconCollection,
        RifleSpriteCollection, RifleIconCollection, MachineSpriteCollection, MachineIconCollection;
    vt::Ref<Weapon> CurrentWeapon;
    vt::Ref<Weapon> LastWeapon;
    int32_t MaxLevelCount = 5;
    bool Vibrate = false;
    bool Sound = false;
    int32_t Room = 1;
    int32_t Level = 0;
    bool IsVisualScene = false;
    bool IsGreenBlood = false;

    static constexpr float SOUND_DELAY = 0.02f;
    static constexpr float VIBRATE_DELAY = 0.5f;
    static constexpr float LIGHT_PULSE_STRENGTH = 0.35f;
    static constexpr float LIGHT_PULSE_SECONDS = 0.04f;

    // The manager of that world: the first one survives scene loads, later copies stand down.
    static GlobalGameManager* Instance(const vt::World& world) { return world.Instance<GlobalGameManager>(); }

    void SavePlayerData();
    void SaveProgressData();
    void SaveWeaponData();
    void SaveArmorData();

    // Asked before every one-shot sound and haptic pulse; a granted slot is used up even when off.
    bool SoundIsReady();
    bool VibrateIsReady();
    // The light haptic pulse of taps and blows, when VibrateIsReady grants it.
    void LightPulse();

    // The templates of a category, in model order.
    const WeaponList& Templates(WeaponType type) const;
    // The upgrade levels of a category, in model order.
    const int32_t* UpgradeLevels(WeaponType type, size_t& count) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadRecords(vt::IntStore& ints, vt::SaveFileStore& files);
    void WriteFirstRun(vt::IntStore& ints, vt::SaveFileStore& files);
    void ChooseCurrentWeapon();
    void ScheduleReminders();

    float _lastSoundTime = 0;
    float _lastVibrateTime = 0;
    bool _isSound = false;
    bool _isVibrate = false;
};

}  // namespace game
