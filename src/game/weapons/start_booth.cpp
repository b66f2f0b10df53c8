/*
 * Prepares the booth a room starts in and works its double door. Start records the door angles,
 * and a delayed InitializeStartBooth then sets the potion values and fills the stands. StandOffers
 * turns the room number and the held category into a plan without touching the scene, and Fill
 * carries it out stand by stand, hiding what cannot be offered. In an arena FillArenaStands runs
 * afterwards and writes its own offers over that result. Door movements go through TurnDoor and
 * depend on _doorEnabled, which CloseDoor clears for good.
 */
#include "game/weapons/start_booth.h"

#include <cmath>

#include "game/arena/arena_booth_setting.h"
#include "game/arena/arena_weapon_service_holder.h"
#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_health_system.h"
#include "game/player/player_shot_system.h"
#include "game/props/reccuring_object.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_stand.h"
#include "platform/audio/audio_source.h"
#include "platform/core/content_context.h"
#include "platform/core/transform.h"

namespace game {

namespace {

// The booth's content: three stands and three racks in the same order, and a name for every model.
void CheckBooth(const StartBooth& booth, vt::LoadContext& ctx) {
    // Stands and racks are paired by index alone, so a list of another length or order would hide
    // the wrong rack with a stand.
    if (booth._weaponStands.size() != StartBooth::STAND_COUNT ||
        booth._visualStand.size() != StartBooth::STAND_COUNT)
        ctx.Error("a start booth needs 3 _weaponStands and 3 _visualStand, in the same order");
    // The position in this array is the integer value of WeaponType, the same order ModelName
    // uses. A new category needs its list in both places.
    const StartBooth::NameList* lists[kWeaponTypeCount] = {&booth._pistolNames, &booth._shotgunNames,
                                                           &booth._semiNames,   &booth._autoNames,
                                                           &booth._rifleNames,  &booth._machineNames};
    for (int type = 0; type < kWeaponTypeCount; ++type) {
        // Machine guns have their own model count, so their list is measured against a different
        // length from the other five.
        const size_t needed = type == static_cast<int>(WeaponType::Machine)
                                  ? WeaponDataClass::kMachineModelCount
                                  : WeaponDataClass::kModelCount;
        if (lists[type]->size() < needed)
            ctx.Error("a start booth's name list of " +
                      std::string(StartBooth::CategoryLabel(static_cast<WeaponType>(type), false)) +
                      " needs " + std::to_string(needed) + " entries, one per model");
    }
}

}  // namespace

VT_REFLECT(StartBooth) {
    type.Field("_healthPrefab", &StartBooth::_healthPrefab)
        .Field("_armorPrefab", &StartBooth::_armorPrefab)
        .Field("_leftDoor", &StartBooth::_leftDoor)
        .Field("_rightDoor", &StartBooth::_rightDoor)
        .Field("_exitArrows", &StartBooth::_exitArrows)
        .Field("_weaponStands", &StartBooth::_weaponStands)
        .Field("_visualStand", &StartBooth::_visualStand)
        .Field("_audiosource", &StartBooth::_audiosource)
        .Field("_startLevelSound", &StartBooth::_startLevelSound)
        .Field("_fxToDisableOnExit", &StartBooth::_fxToDisableOnExit)
        .Field("_pistolNames", &StartBooth::_pistolNames)
        .Field("_shotgunNames", &StartBooth::_shotgunNames)
        .Field("_semiNames", &StartBooth::_semiNames)
        .Field("_autoNames", &StartBooth::_autoNames)
        .Field("_rifleNames", &StartBooth::_rifleNames)
        .Field("_machineNames", &StartBooth::_machineNames)
        .Field("_enableHealthPotion", &StartBooth::_enableHealthPotion)
        .Field("_enableArmorPotion", &StartBooth::_enableArmorPotion);
    // InitializeStartBooth is also started by Invoke through this quoted name, so the string here
    // and the one in Start have to change together.
    type.Method("InitializeStartBooth", &StartBooth::InitializeStartBooth)
        .Method("ClearStandsButtons", &StartBooth::ClearStandsButtons)
        .Method("TryToOpenDoor", &StartBooth::TryToOpenDoor)
        .Method("TryToCloseDoor", &StartBooth::TryToCloseDoor)
        .Method("CloseDoor", &StartBooth::CloseDoor)
        .Method("CheckHealthPotion", &StartBooth::CheckHealthPotion)
        .Method("CheckArmorPotion", &StartBooth::CheckArmorPotion);
    type.Check(&CheckBooth);
}

// ---------------------------------------------------------------- what the stands offer

std::array<StartBooth::StandOffer, StartBooth::STAND_COUNT> StartBooth::StandOffers(
    int32_t room, std::optional<WeaponType> held, const WeaponDataClass& data) {
    using Kind = StandOffer::Kind;
    using T = WeaponType;
    // A favourite is free and tested: Fill hides the stand if the player already carries that very
    // model. The saved favourite is a model index from 0, looked up by category.
    const auto fav = [&data](T type) {
        return StandOffer{Kind::Weapon, type, data.favouriteWeapons[static_cast<size_t>(type)], false, true};
    };
    // The bonus is the model at index 8 of a category, behind a reward. It is tested too, so a
    // player already holding it sees no stand for it.
    const auto bonus = [](T type) { return StandOffer{Kind::Weapon, type, BONUS_MODEL, true, true}; };
    const StandOffer hidden{Kind::Hidden};
    // A default StandOffer has kind Unchanged, which makes Fill return before it touches the
    // stand.
    const StandOffer unchanged{};

    if (room == 1) return {hidden, hidden, hidden};
    // Rooms 1 and 2 are settled before the held category is looked at, so they give the same plan
    // with no weapon in hand.
    if (room == 2) return {fav(T::Shotgun), fav(T::Semi), bonus(T::Pistol)};
    // From room 3 on the plan is built around the held category, so without one the stands are
    // left as they are.
    if (!held) return {unchanged, unchanged, unchanged};
    const T h = *held;
    if (room == 3) {
        // The two free stands show categories other than the held one, and the third offers the
        // top model of the held one. Holding a shotgun in room 3 gives favourite Auto, favourite
        // Semi and Shotgun model 8.
        if (h == T::Pistol || h == T::Shotgun) return {fav(T::Auto), fav(T::Semi), bonus(h)};
        if (h == T::Semi) return {fav(T::Auto), fav(T::Shotgun), bonus(h)};
    } else if (room == 4) {
        if (h == T::Pistol || h == T::Shotgun || h == T::Semi) return {fav(T::Auto), fav(T::Rifle), bonus(h)};
        if (h == T::Auto) return {fav(T::Semi), fav(T::Rifle), bonus(h)};
    } else if (room == 5) {
        // The free machine gun appears only if the first entry of havingMachines is set. Index 5
        // is the machine guns' place in the category order. Both machine offers are untested, so
        // they stay on show even when the player carries that model.
        const StandOffer machine = data.havingMachines[0] ? StandOffer{Kind::Weapon, T::Machine,
                                                                       data.favouriteWeapons[5], false, false}
                                                          : hidden;
        const StandOffer bonusMachine{Kind::Weapon, T::Machine, BONUS_MACHINE_MODEL, true, false};
        // With a rifle in hand and no machine gun owned, this gives Rifle model 8, a hidden stand
        // and machine gun model 3. With a machine gun in hand the first stand is left alone, as
        // BONUS_MODEL is not meant for that category.
        return {h == T::Machine ? unchanged : bonus(h), machine, bonusMachine};
    }
    // Reached by room numbers outside 1 to 5 and by pairs with no rule above, such as a rifle held
    // in room 3.
    return {unchanged, unchanged, unchanged};
}

const char* StartBooth::CategoryLabel(WeaponType type, bool arena) {
    static constexpr const char* LABELS[kWeaponTypeCount] = {"Pistol",        "Shotgun", "Sub Machine Gun",
                                                             "Assault Rifle", "Rifle",   "Machine Gun"};
    // The arena wording has to be tested before the table lookup, which would return "Sub Machine
    // Gun".
    if (arena && type == WeaponType::Semi) return "Semi Auto";
    const auto index = static_cast<int>(type);
    // An unknown category gives an empty text and not a null pointer, so callers can build a
    // std::string from the result.
    return index >= 0 && index < kWeaponTypeCount ? LABELS[index] : "";
}

std::string StartBooth::ModelName(WeaponType type, int32_t model) const {
    const NameList* lists[kWeaponTypeCount] = {&_pistolNames, &_shotgunNames, &_semiNames,
                                               &_autoNames,   &_rifleNames,   &_machineNames};
    const auto index = static_cast<int>(type);
    if (index < 0 || index >= kWeaponTypeCount) return "";
    const NameList& names = *lists[index];
    // The model counts from 0: with nine names, 8 is the last valid index and 9 gives an empty
    // name. The sign is tested before the cast, since a negative number would turn into a huge
    // size_t.
    return model >= 0 && static_cast<size_t>(model) < names.size() ? names[static_cast<size_t>(model)] : "";
}

// ---------------------------------------------------------------- start

void StartBooth::Awake() {
    // Makes the booth reachable through StartBooth::Instance.
    GetWorld().RegisterInstance(*this);
}

void StartBooth::Start() {
    if (_leftDoor) {
        // The pose the leaves have at this moment is taken as closed, so the scene has to hold
        // them shut. The leaves swing in opposite directions: from a Y angle of 0 the left one
        // opens to -90 and the right one to 90.
        _leftCloseDoorAngle = _leftDoor->LocalEulerAngles();
        _leftOpenDoorAngle = _leftCloseDoorAngle + vt::Vec3{0, -DOOR_OPEN_ANGLE, 0};
    }
    if (_rightDoor) {
        _rightCloseDoorAngle = _rightDoor->LocalEulerAngles();
        _rightOpenDoorAngle = _rightCloseDoorAngle + vt::Vec3{0, DOOR_OPEN_ANGLE, 0};
    }
    // By then the player's weapon exists.
    Invoke("InitializeStartBooth", INITIALIZE_DELAY);
}

void StartBooth::InitializeStartBooth() {
    CheckHealthPotion();
    CheckArmorPotion();
    const GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    // A visual scene keeps its stands as they were built; only the potion values above are set
    // there.
    if (game && !game->IsVisualScene) FillStands(game->Room);
    const GameManager* room = GameManager::Instance(GetWorld());
    // This has to follow FillStands, which may hide a stand or give it a regular weapon that the
    // arena offer must replace.
    if (room && room->State == GameState::Arena) FillArenaStands();
}

void StartBooth::FillArenaStands() {
    // The settings sit on the booth or on a part of it.
    const ArenaBoothSetting* setting = GetGameObject().GetComponentInChildren<ArenaBoothSetting>(true);
    const ArenaWeaponServiceHolder* weapons = ArenaWeaponServiceHolder::Instance(GetWorld());
    if (!setting || !weapons) return;
    for (size_t slot = 0; slot < ArenaBoothSetting::SLOT_COUNT && slot < _weaponStands.size(); ++slot) {
        // Offers number their models from 1 while templates and name lists count from 0, hence the
        // -1 here and below: an offer of model 3 uses index 2.
        const std::optional<ArenaBoothSetting::Offer> offer = setting->SlotOffer(slot);
        Weapon* weapon = offer ? weapons->GetWeapon(offer->type, offer->model - 1) : nullptr;
        WeaponStand* stand = _weaponStands[slot] ? _weaponStands[slot]->GetComponent<WeaponStand>() : nullptr;
        // A slot with no offer, no template or no WeaponStand is skipped and keeps what FillStands
        // left on it.
        if (!weapon || !stand) continue;
        // The regular offers for the saved room may have put this stand away (room 1 puts all away):
        // an arena offer is always on show.
        _weaponStands[slot]->SetActive(true);
        if (slot < _visualStand.size() && _visualStand[slot]) _visualStand[slot]->SetActive(true);
        stand->SetWeapon(*weapon, CategoryLabel(offer->type, true), ModelName(offer->type, offer->model - 1),
                         false, static_cast<int32_t>(offer->type), offer->model - 1);
    }
}

void StartBooth::CheckHealthPotion() {
    if (ReccuringObject* potion = _healthPrefab ? _healthPrefab->GetComponent<ReccuringObject>() : nullptr)
        potion->_health = HEALTH_POTION;
}

// The armour potion mends half the shield points the soldier has lost, rounded up.
void StartBooth::CheckArmorPotion() {
    ReccuringObject* potion = _armorPrefab ? _armorPrefab->GetComponent<ReccuringObject>() : nullptr;
    const PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld());
    // Five lost points give ceil(0.5 * 5) = 3 and none lost give 0. The value is fixed at the time
    // of the call; later damage changes it only if this method is called again.
    if (potion && health) potion->_armor = std::ceil(ARMOR_POTION_SHARE * health->GetLostArmorPoints());
}

void StartBooth::FillStands(int32_t room) {
    const GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    const PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld());
    // Stays empty when there is no shooting system or no weapon in hand, which StandOffers reads
    // as nothing held.
    std::optional<WeaponType> held;
    if (shot && shot->MyWeapon) held = shot->MyWeapon->Type;
    // The game pointer is used without a test here and in Fill, so a caller must first make sure
    // the instance exists, as InitializeStartBooth does.
    const auto offers = StandOffers(room, held, game->weaponData);
    for (size_t i = 0; i < offers.size(); ++i) Fill(i, offers[i]);
    // The first room puts the potions away along with its three stands.
    if (room == 1) {
        if (_healthPrefab) _healthPrefab->SetActive(false);
        if (_armorPrefab) _armorPrefab->SetActive(false);
    }
}

void StartBooth::Fill(size_t stand, const StandOffer& offer) {
    if (offer.kind == StandOffer::Kind::Unchanged) return;
    if (offer.kind == StandOffer::Kind::Hidden) return HideStand(stand);
    const GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    const auto& templates = game->Templates(offer.type);
    // An index outside the category's templates becomes a null weapon, which hides the stand
    // below.
    Weapon* weapon = offer.model >= 0 && static_cast<size_t>(offer.model) < templates.size()
                         ? templates[static_cast<size_t>(offer.model)].Get()
                         : nullptr;
    vt::GameObject* object = stand < _weaponStands.size() ? _weaponStands[stand].Get() : nullptr;
    WeaponStand* target = object ? object->GetComponent<WeaponStand>() : nullptr;
    // No template to offer is as good as the one in hand: the stand stays out of the way.
    if (!weapon || !target || (offer.tested && weapon == game->CurrentWeapon.Get())) return HideStand(stand);
    target->SetWeapon(*weapon, CategoryLabel(offer.type, false), ModelName(offer.type, offer.model),
                      offer.rewarded, static_cast<int32_t>(offer.type), offer.model);
}

void StartBooth::HideStand(size_t stand) {
    // Each list has its own bounds and null test, so a stand without a rack can still be hidden,
    // and the reverse.
    if (stand < _weaponStands.size() && _weaponStands[stand]) _weaponStands[stand]->SetActive(false);
    if (stand < _visualStand.size() && _visualStand[stand]) _visualStand[stand]->SetActive(false);
}

void StartBooth::ClearStandsButtons() {
    for (const vt::Ref<vt::GameObject>& object : _weaponStands) {
        // Stands that are switched off, such as those put away by HideStand, are passed over.
        if (!object || !object->ActiveInHierarchy()) continue;
        if (WeaponStand* stand = object->GetComponent<WeaponStand>()) stand->HideChangeButton();
    }
}

// ---------------------------------------------------------------- door

void StartBooth::TurnDoor(vt::Vec3 left, vt::Vec3 right, float time) {
    // Running turns are stopped first, or an opening and a closing routine would pull the same
    // leaf towards different angles when the player turns back halfway.
    StopRoutine(_leftDoorCoroutine);
    StopRoutine(_rightDoorCoroutine);
    if (_leftDoor) _leftDoorCoroutine = StartRoutine(QuarnLibrary::RotateLocalEuler(*_leftDoor, left, time));
    if (_rightDoor)
        _rightDoorCoroutine = StartRoutine(QuarnLibrary::RotateLocalEuler(*_rightDoor, right, time));
}

void StartBooth::TryToOpenDoor() {
    if (_doorEnabled) TurnDoor(_leftOpenDoorAngle, _rightOpenDoorAngle, DOOR_TURN_TIME);
}

void StartBooth::TryToCloseDoor() {
    if (_doorEnabled) TurnDoor(_leftCloseDoorAngle, _rightCloseDoorAngle, DOOR_TURN_TIME);
}

void StartBooth::CloseDoor() {
    // A second call ends here, so the sound, the hiding and the potion routines run once per
    // booth.
    if (!_doorEnabled) return;
    // Calls TurnDoor directly to get the slower final turn, 0.6 s against the usual 0.4 s.
    TurnDoor(_leftCloseDoorAngle, _rightCloseDoorAngle, DOOR_CLOSE_TIME);
    // Nothing sets this flag back to true, so from here on TryToOpenDoor and TryToCloseDoor do
    // nothing and cannot interrupt the final turn.
    _doorEnabled = false;
    if (GlobalGameManager* game = GlobalGameManager::Instance(GetWorld()); game && game->SoundIsReady()) {
        if (_audiosource) _audiosource->PlayOneShot(_startLevelSound.Get());
    }
    for (const vt::Ref<vt::GameObject>& fx : _fxToDisableOnExit)
        if (fx) fx->SetActive(false);
    if (_exitArrows) _exitArrows->SetActive(false);
    for (const vt::Ref<vt::GameObject>& object : _weaponStands) {
        WeaponStand* stand = object ? object->GetComponent<WeaponStand>() : nullptr;
        if (!stand) continue;
        // The stand objects themselves stay active; only the weapon and its info are taken off
        // show.
        stand->HideWeapon();
        stand->HideInfo();
    }
    for (vt::GameObject* potion : {_healthPrefab.Get(), _armorPrefab.Get()}) {
        if (!potion) continue;
        // Both routines start together. The shrink takes 0.5 s and the switch-off comes at 0.6 s,
        // so the potion has reached zero size before it disappears.
        StartRoutine(QuarnLibrary::LocalScale(potion->GetTransform(), vt::Vec3::Zero(), POTION_HIDE_TIME));
        StartRoutine(QuarnLibrary::Deactivate(*potion, POTION_DEACTIVATE_TIME));
    }
}

}  // namespace game
