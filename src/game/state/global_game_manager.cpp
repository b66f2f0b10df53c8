/*
 * Keeps the game's lasting state: it loads or creates the saved records, picks the current weapon
 * from them and rations sounds and vibration. Awake settles which copy stays, then fills the
 * settings and records from the integer and file stores, and only then chooses the weapon, since
 * that choice reads the loaded records. Start takes its own copies of the sound and vibration
 * settings for the throttles and schedules the reminders. Each record is saved whole under its own
 * key, and only when its save method is called.
 */
#include "game/state/global_game_manager.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/haptics.h"
#include "platform/services/notifications.h"
#include "platform/storage/save_stores.h"

namespace game {

// The saved records, Vibrate, Sound, Room and Level are left out on purpose of this list's scope:
// Awake fills them from the save stores.
VT_REFLECT(GlobalGameManager) {
    type.Field("Pistols", &GlobalGameManager::Pistols)
        .Field("Shotguns", &GlobalGameManager::Shotguns)
        .Field("UZIs", &GlobalGameManager::UZIs)
        .Field("Autos", &GlobalGameManager::Autos)
        .Field("Rifles", &GlobalGameManager::Rifles)
        .Field("Machines", &GlobalGameManager::Machines)
        .Field("PistolSpriteCollection", &GlobalGameManager::PistolSpriteCollection)
        .Field("PistolIconCollection", &GlobalGameManager::PistolIconCollection)
        .Field("ShotgunSpriteCollection", &GlobalGameManager::ShotgunSpriteCollection)
        .Field("ShotgunIconCollection", &GlobalGameManager::ShotgunIconCollection)
        .Field("SemiSpriteCollection", &GlobalGameManager::SemiSpriteCollection)
        .Field("SemiIconCollection", &GlobalGameManager::SemiIconCollection)
        .Field("AutoSpriteCollection", &GlobalGameManager::AutoSpriteCollection)
        .Field("AutoIconCollection", &GlobalGameManager::AutoIconCollection)
        .Field("RifleSpriteCollection", &GlobalGameManager::RifleSpriteCollection)
        .Field("RifleIconCollection", &GlobalGameManager::RifleIconCollection)
        .Field("MachineSpriteCollection", &GlobalGameManager::MachineSpriteCollection)
        .Field("MachineIconCollection", &GlobalGameManager::MachineIconCollection)
        .Field("MaxLevelCount", &GlobalGameManager::MaxLevelCount)
        .Field("IsVisualScene", &GlobalGameManager::IsVisualScene)
        .Field("IsGreenBlood", &GlobalGameManager::IsGreenBlood);
}

namespace {

// Loading, the first-run check and saving all share these keys, so changing one makes an existing
// record look missing.
constexpr const char* kPlayerKey = "PlayerData";
constexpr const char* kProgressKey = "ProgressData";
constexpr const char* kWeaponKey = "WeaponData";
constexpr const char* kArmorKey = "ArmorData";

// The delay is in hours, counted from the moment of scheduling; ScheduleReminders turns it into
// seconds.
struct Reminder {
    double hours;
    const char* text;
    const char* data;
};

constexpr Reminder kReminders[] = {
    {24, "Enemies are attacking! It's time to strike back!", "Notification 1"},
    {48, "Enemies are coming! Take your weapon and go to battle!", "Notification 2"},
    {72, "There are many battles ahead, play and win!", "Notification 3"},
    {96, "Show your might in new battles!", "Notification 4"},
    {120, "Scatter all enemies with a shotgun right now!", "Notification 5"},
    {144, "Crush your enemies with semi-autos!", "Notification 6"},
    {168, "You are a real sniper! Defeat your enemies from a distance!", "Notification 7"},
};

// Reads one record; a missing or unreadable one leaves the fresh defaults in place.
template <class Record>
void LoadRecord(vt::SaveFileStore& files, const char* key, Record& record) {
    record = Record();
    files.Load(key, [&](const nlohmann::json& j) { record = Record::FromJson(j); });
}

}  // namespace

void GlobalGameManager::Awake() {
    // A later copy switches its object off and returns before touching the stores, so it can
    // neither reload the records nor write first-run values.
    if (!GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst)) {
        GetGameObject().SetActive(false);
        return;
    }
    GetWorld().DontDestroyOnLoad(GetGameObject());

    weaponData = WeaponDataClass();
    armorData = ArmorDataClass();
    playerData = PlayerDataClass();
    progressData = ProgressDataClass();
    // This lasts only on the first-run path, where SaveProgressData writes it out. Loading a
    // record resets it first, so a returning player's flag comes from the save.
    progressData.IsFirstLevel = true;

    auto& stores = GetWorld().System<vt::SaveStores>();
    // "InitWeapon" is the first-run marker; only its presence counts, not its value.
    if (stores.Ints().HasKey("InitWeapon")) {
        LoadRecords(stores.Ints(), stores.Files());
    } else {
        WriteFirstRun(stores.Ints(), stores.Files());
    }
    // Must follow the loading, because it reads the tutorial flag, the category, the favourite
    // model and the upgrade levels.
    ChooseCurrentWeapon();
}

void GlobalGameManager::LoadRecords(vt::IntStore& ints, vt::SaveFileStore& files) {
    // Only a stored 1 means on; any other number reads as off.
    Vibrate = ints.GetInt("Vibrate") == 1;
    Sound = ints.GetInt("Sound") == 1;
    Room = ints.GetInt("Room");
    Level = ints.GetInt("Level");
    LoadRecord(files, kWeaponKey, weaponData);
    LoadRecord(files, kArmorKey, armorData);
    LoadRecord(files, kPlayerKey, playerData);
    LoadRecord(files, kProgressKey, progressData);
    vt::Log::Debug(std::string("Load ProgressData. Tutorial passed? ") +
                   (progressData.Tutorial ? "True" : "False"));
}

// Records found without the first-run marker (the integer store was lost or damaged) are the player's
// progress: they are loaded, never overwritten with defaults.
template <class Record>
void KeepOrCreate(vt::SaveFileStore& files, const char* key, Record& record,
                  void (GlobalGameManager::*save)(), GlobalGameManager& self) {
    if (files.HasKey(key)) {
        vt::Log::Warning(std::string("GlobalGameManager: keeping the saved ") + key +
                         " found without the first-run marker");
        LoadRecord(files, key, record);
    } else {
        (self.*save)();
    }
}

// Sets the integer settings to their starting values even when record files are found, so in that
// case Room and Level restart while the records are kept. Room 1 of level 0 is reported as level
// number 1.
void GlobalGameManager::WriteFirstRun(vt::IntStore& ints, vt::SaveFileStore& files) {
    ints.SetInt("InitWeapon", 1);
    ints.SetInt("ComboRoomCounter", 0);
    ints.SetInt("ArmorLossRoomNumber", 0);
    ints.SetInt("Vibrate", 1);
    ints.SetInt("Sound", 1);
    ints.SetInt("Room", 1);
    ints.SetInt("Level", 0);
    Vibrate = true;
    Sound = true;
    Room = 1;
    Level = 0;
    // Where no file exists, the save method writes the defaults Awake has just put in the record,
    // so the next launch finds all four.
    KeepOrCreate(files, kWeaponKey, weaponData, &GlobalGameManager::SaveWeaponData, *this);
    KeepOrCreate(files, kArmorKey, armorData, &GlobalGameManager::SaveArmorData, *this);
    KeepOrCreate(files, kPlayerKey, playerData, &GlobalGameManager::SavePlayerData, *this);
    KeepOrCreate(files, kProgressKey, progressData, &GlobalGameManager::SaveProgressData, *this);
}

// Semi weapons live in the list named UZIs. A value outside the enum falls back to the pistols, so
// the returned reference is always valid.
const GlobalGameManager::WeaponList& GlobalGameManager::Templates(WeaponType type) const {
    switch (type) {
        case WeaponType::Pistol:
            return Pistols;
        case WeaponType::Shotgun:
            return Shotguns;
        case WeaponType::Semi:
            return UZIs;
        case WeaponType::Auto:
            return Autos;
        case WeaponType::Rifle:
            return Rifles;
        case WeaponType::Machine:
            return Machines;
    }
    return Pistols;
}

// Returns a bare pointer into weaponData, so count is the only bound a caller has and must be
// checked before indexing. Machines report their own array size because it is not tied to
// kModelCount.
const int32_t* GlobalGameManager::UpgradeLevels(WeaponType type, size_t& count) const {
    count = WeaponDataClass::kModelCount;
    switch (type) {
        case WeaponType::Pistol:
            return weaponData.pistolLevels.data();
        case WeaponType::Shotgun:
            return weaponData.shotgunLevels.data();
        case WeaponType::Semi:
            return weaponData.uziLevels.data();
        case WeaponType::Auto:
            return weaponData.autoLevels.data();
        case WeaponType::Rifle:
            return weaponData.rifleLevels.data();
        case WeaponType::Machine:
            count = weaponData.machineLevels.size();
            return weaponData.machineLevels.data();
    }
    return nullptr;
}

// Resolves category, favourite model, template and upgrade level in turn, and leaves CurrentWeapon
// untouched if any step before the last has nothing valid to offer.
void GlobalGameManager::ChooseCurrentWeapon() {
    // Once the first tutorial levels are passed, the stored category is replaced by 1 each time
    // this runs. The change stays in memory until something saves the progress record.
    if (playerData.TutorialFirstLevelsPassed) progressData.CurrentWeaponType = 1;
    // The saved category counts from 1 and the enum from 0, so 1 becomes index 0. A saved 0
    // becomes -1 and stops at the range check.
    const int category = progressData.CurrentWeaponType - 1;
    if (category < 0 || category >= kWeaponTypeCount) return;
    const auto type = static_cast<WeaponType>(category);
    const int32_t model = weaponData.favouriteWeapons[static_cast<size_t>(category)];
    const WeaponList& templates = Templates(type);
    size_t levelCount = 0;
    const int32_t* levels = UpgradeLevels(type, levelCount);
    // A damaged favourite index or a missing template leaves the choice unset rather than reading past
    // the end of a list.
    if (model < 0 || static_cast<size_t>(model) >= templates.size() ||
        static_cast<size_t>(model) >= levelCount) {
        vt::Log::Warning("GlobalGameManager: no weapon template " + std::to_string(model) + " in category " +
                         std::to_string(category));
        return;
    }
    Weapon* weapon = templates[static_cast<size_t>(model)].Get();
    if (!weapon) return;
    CurrentWeapon = vt::Ref<Weapon>(weapon);
    // The template itself is updated, not a copy, so everything that refers to it sees the
    // settings for this level.
    weapon->UpdateWeaponSettings(levels[model]);
}

void GlobalGameManager::Start() {
    vt::IntStore& ints = GetWorld().System<vt::SaveStores>().Ints();
    // SoundIsReady and VibrateIsReady answer from these private copies, not from the public
    // Vibrate and Sound, so a change to the public pair alone does not reach them.
    _isVibrate = ints.GetInt("Vibrate") == 1;
    _isSound = ints.GetInt("Sound") == 1;
    ScheduleReminders();
}

void GlobalGameManager::ScheduleReminders() {
    vt::NotificationService& service = GetWorld().System<vt::Notifications>().Service();
    // The service is initialized before the first reminder is handed to it.
    service.Initialize();
    for (const Reminder& r : kReminders) {
        // The delay is given in seconds: 24 hours become 86400, and the last reminder at 168 hours
        // becomes 604800, a week after this start.
        service.Schedule({.title = "Vantorra",
                          .text = r.text,
                          .smallIcon = "vantorra",
                          .largeIcon = "vantorra",
                          .customData = r.data,
                          .fireInSeconds = r.hours * 3600.0});
    }
}

bool GlobalGameManager::SoundIsReady() {
    const float t = static_cast<float>(GetWorld().Time());
    // Nothing is granted during the first second of world time. After that, two grants must lie
    // more than SOUND_DELAY apart, so a burst of hits in one frame yields a single sound.
    if (t - _lastSoundTime > SOUND_DELAY && t > 1.0f) {
        _lastSoundTime = t;
        return _isSound;
    }
    return false;
}

bool GlobalGameManager::VibrateIsReady() {
    const float t = static_cast<float>(GetWorld().Time());
    // A refused call leaves the stored time alone, so constant asking can't postpone the next
    // grant: after one at 2.0 s, a call at 2.4 is refused and one at 2.6 passes. The stored time
    // starts at 0, so the first half second is refused too.
    if (t - _lastVibrateTime > VIBRATE_DELAY) {
        _lastVibrateTime = t;
        return _isVibrate;
    }
    return false;
}

void GlobalGameManager::LightPulse() {
    // Shares its slot with every other caller of VibrateIsReady, so a pulse soon after another
    // vibration is skipped, not delayed.
    if (VibrateIsReady())
        GetWorld().System<vt::Haptics>().Service().Pulse(LIGHT_PULSE_STRENGTH, LIGHT_PULSE_SECONDS);
}

// Each save method writes its whole record as it stands in memory, so changes are lost on exit
// unless the matching one is called after them.
void GlobalGameManager::SavePlayerData() {
    GetWorld().System<vt::SaveStores>().Files().Save(kPlayerKey, playerData.ToJson());
}
void GlobalGameManager::SaveProgressData() {
    GetWorld().System<vt::SaveStores>().Files().Save(kProgressKey, progressData.ToJson());
}
void GlobalGameManager::SaveWeaponData() {
    GetWorld().System<vt::SaveStores>().Files().Save(kWeaponKey, weaponData.ToJson());
}
void GlobalGameManager::SaveArmorData() {
    GetWorld().System<vt::SaveStores>().Files().Save(kArmorKey, armorData.ToJson());
}

}  // namespace game
