/*
 * Hangs a copy of a weapon template on a stand, grades it against the weapon in the player's hands
 * and carries out the stand's side of a swap. SetWeapon builds the copy and caches its comparison
 * values; entering the trigger compares them with the player's and brings up the button, whose
 * click goes to PlayerShotSystem, directly or after a rewarded video. IsEmpty orders the swap:
 * GetWeapon needs a filled stand and empties it, while TakeWeaponFromHand and ReturnWeapon need an
 * empty one and fill it. Animations run through Restart, with a separate handle for each animated
 * property, so a new one replaces the one still running.
 */
#include "game/weapons/weapon_stand.h"

#include <cmath>
#include <limits>

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/change_weapon_button.h"
#include "game/weapons/start_booth.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/ui/text_mesh.h"

namespace game {

VT_REFLECT(WeaponStand) {
    // MyWeapon, IsEmpty and WeaponPrefabLink are not registered: SetWeapon and the swap set them
    // at run time.
    type.Field("_weaponSpawnPoint", &WeaponStand::_weaponSpawnPoint)
        .Field("_myCollider", &WeaponStand::_myCollider)
        .Field("_myButton", &WeaponStand::_myButton)
        .Field("_categoryName", &WeaponStand::_categoryName)
        .Field("_weaponName", &WeaponStand::_weaponName)
        .Field("_weaponStats", &WeaponStand::_weaponStats)
        .Field("_greenColor", &WeaponStand::_greenColor)
        .Field("_redColor", &WeaponStand::_redColor)
        .Field("_damageText", &WeaponStand::_damageText)
        .Field("_firerateText", &WeaponStand::_firerateText)
        .Field("_magazineText", &WeaponStand::_magazineText)
        .Field("_accuracyText", &WeaponStand::_accuracyText)
        .Field("_pistolPoints", &WeaponStand::_pistolPoints)
        .Field("_shotgunPoints", &WeaponStand::_shotgunPoints)
        .Field("_semiPoints", &WeaponStand::_semiPoints)
        .Field("_autoPoints", &WeaponStand::_autoPoints)
        .Field("_riflePoints", &WeaponStand::_riflePoints)
        .Field("_machinePoints", &WeaponStand::_machinePoints)
        .Field("_levelWeapon", &WeaponStand::_levelWeapon)
        .Field("_levelWeaponRewarded", &WeaponStand::_levelWeaponRewarded);
    type.Method("ShowChangeButton", &WeaponStand::ShowChangeButton)
        .Method("HideChangeButton", &WeaponStand::HideChangeButton)
        .Method("ClickOnWeaponButton", &WeaponStand::ClickOnWeaponButton)
        .Method("GetRewardedWeapon", &WeaponStand::GetRewardedWeapon)
        .Method("HideWeapon", &WeaponStand::HideWeapon)
        .Method("HideInfo", &WeaponStand::HideInfo);
}

namespace {

// Saved per-model values of a category, read safely: a damaged index gives the fallback.
int32_t ModelValue(const int32_t* values, size_t count, int32_t model, int32_t fallback) {
    // The index counts from 0: with 5 saved values, model 4 is the last one read and model 5 gets
    // the fallback.
    if (!values || model < 0 || static_cast<size_t>(model) >= count) return fallback;
    return values[model];
}

// The table follows the order of WeaponType, with the uzi list in the Semi slot. `type` is not
// checked here, so it must already lie in 0 to 5; SetWeapon calls this only after Points has
// accepted the type.
int32_t FavouriteSkin(const WeaponDataClass& data, int32_t type, int32_t model) {
    const WeaponDataClass::PerModel<int32_t>* skins[kWeaponTypeCount] = {
        &data.pistolFavouriteSkins, &data.shotgunFavouriteSkins, &data.uziFavouriteSkins,
        &data.autoFavouriteSkins,   &data.rifleFavouriteSkins,   &data.machineFavouriteSkins};
    const auto& list = *skins[type];
    return ModelValue(list.data(), list.size(), model, 0);
}

void SetLine(vt::TextMesh* text, const WeaponStand::Grade& grade, vt::Color better, vt::Color worse) {
    if (!text) return;
    text->text = grade.text;
    text->color = grade.better ? better : worse;
}

// Passes an unset reference on as null, so callers can test and use the transform in a single
// condition.
template <class T>
vt::Transform* TransformOf(const vt::Ref<T>& part) {
    T* p = part.Get();
    return p ? &p->GetGameObject().GetTransform() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- comparison

float WeaponStand::DamageValue(const WeaponSetting& s) {
    // Each bullet adds a tenth: damage 10 with 5 bullets counts as 15, with a single bullet as 11.
    // The cast matters, since an integer division by 10 would give 0 for fewer than ten bullets.
    return s.Damage * (static_cast<float>(s.BulletPerShot) / 10 + 1);
}

float WeaponStand::FireValue(const WeaponSetting& s) {
    // Turns the shot interval round so that a larger value is better, as Compare expects: 0 s
    // gives 1, 1.5 s gives 0.5, and anything above 3 s is negative.
    return 1 - s.FireRate / 3;
}

float WeaponStand::MagazineValue(const WeaponSetting& s) {
    // Reload time weighs little next to capacity: 30 rounds with a 2 s reload count as 29.8.
    return static_cast<float>(s.MagazineSize) - 0.1f * s.ReloadingDelay;
}

float WeaponStand::AccuracyValue(const WeaponSetting& s) {
    // A smaller miss radius must score higher, so it is subtracted: a radius of 1.7 gives 0.5 and
    // 3.4 gives 0.
    return 1 - s.Accuracy / 3.4f;
}

// Expresses the difference as a share of the player's value and turns its size into one to three
// signs. For damage, a player's 10 against a stand's 16 gives a share of -0.6: the stand is
// better, and 0.6 lies between the limits 0.5 and 1.0, so the line reads "Damage ++". A player's
// 20 against 5 gives 0.75 and "Damage --".
WeaponStand::Grade WeaponStand::Compare(const StatLine& line, float playerValue, float standValue) {
    const float difference = playerValue - standValue;
    const float sign = difference < 0 ? -1.0f : 1.0f;
    // Equal values are no change; against a player's value of 0 any difference is as large as it gets
    // (the share would divide by zero).
    float share = 0;
    if (difference != 0)
        share = playerValue != 0 ? sign * std::fabs(difference) / playerValue
                                 : sign * std::numeric_limits<float>::infinity();
    const bool better = share < 0;
    const float size = std::fabs(share);
    // Both limits are inclusive, so a damage share of exactly 0.5 still gets one sign. The
    // infinite share of a player's 0 passes both limits and gets three.
    const int signs = size <= line.firstLimit ? 1 : size <= line.secondLimit ? 2 : 3;
    return {std::string(line.name) + " " + std::string(static_cast<size_t>(signs), better ? '+' : '-'),
            better};
}

// Caches the hanging weapon's values for later comparisons, so it has to run again whenever
// another weapon is hung or its settings change. Without a weapon the previous values stay.
void WeaponStand::ReadStats() {
    const Weapon* weapon = MyWeapon ? MyWeapon->GetComponent<Weapon>() : nullptr;
    if (!weapon) return;
    const WeaponSetting& s = weapon->ActiveWeaponSetting();
    _damage = DamageValue(s);
    _firerate = FireValue(s);
    _magazine = MagazineValue(s);
    _accuracy = AccuracyValue(s);
}

// The player's values are worked out afresh on each visit, while the stand's come from the cache
// filled by ReadStats.
void WeaponStand::ShowComparison(const Weapon& held) {
    const WeaponSetting& s = held.ActiveWeaponSetting();
    SetLine(_damageText.Get(), Compare(DAMAGE_LINE, DamageValue(s), _damage), _greenColor, _redColor);
    SetLine(_firerateText.Get(), Compare(FIRE_LINE, FireValue(s), _firerate), _greenColor, _redColor);
    SetLine(_accuracyText.Get(), Compare(ACCURACY_LINE, AccuracyValue(s), _accuracy), _greenColor, _redColor);
    SetLine(_magazineText.Get(), Compare(MAGAZINE_LINE, MagazineValue(s), _magazine), _greenColor, _redColor);
    if (_weaponStats) Restart(_statsScale, QuarnLibrary::PopScaleFromZero(*_weaponStats, STATS_POP_TIME));
}

// ---------------------------------------------------------------- filling

const WeaponStand::PointList* WeaponStand::Points(int32_t type) const {
    // This order must match WeaponType, because the category number is used directly as the index.
    const PointList* lists[kWeaponTypeCount] = {&_pistolPoints, &_shotgunPoints, &_semiPoints,
                                                &_autoPoints,   &_riflePoints,   &_machinePoints};
    return type >= 0 && type < kWeaponTypeCount ? lists[type] : nullptr;
}

// `modelNum` counts from 0, unlike WeaponNumber, which counts from 1. The template is kept in
// WeaponPrefabLink and only its copy is hung, so level, skin and pose changes are made to the
// copy.
void WeaponStand::SetWeapon(Weapon& _weapon, const std::string& categoryName, const std::string& weaponName,
                            bool _rewardedStand, int32_t type, int32_t modelNum) {
    WeaponPrefabLink = &_weapon;
    _isRewardedStand = _rewardedStand;
    // A stand filled again lets go of the weapon it showed.
    if (vt::GameObject* old = MyWeapon.Get()) GetWorld().Destroy(*old);
    vt::GameObject& copy = GetWorld().Instantiate(_weapon.GetGameObject());
    MyWeapon = copy;
    IsEmpty = false;
    if (const PointList* points = Points(type)) {
        if (const GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
            game && copy.GetComponent<Weapon>()) {
            Weapon& weapon = *copy.GetComponent<Weapon>();
            size_t count = 0;
            const int32_t* levels = game->UpgradeLevels(static_cast<WeaponType>(type), count);
            // A model outside the saved list counts as level 1. The level has to be applied before
            // ReadStats at the end, which caches the values of the active setting.
            const int32_t level = ModelValue(levels, count, modelNum, 1);
            weapon.UpdateWeaponLook(level, FavouriteSkin(game->weaponData, type, modelNum));
            weapon.UpdateWeaponSettings(level);
        }
        vt::Transform* point = modelNum >= 0 && static_cast<size_t>(modelNum) < points->size()
                                   ? (*points)[static_cast<size_t>(modelNum)].Get()
                                   : nullptr;
        // Content without a point for the model still shows the weapon on the stand itself.
        copy.GetTransform().SetParent(point ? point : &GetTransform(), false);
    }
    vt::Transform& hung = copy.GetTransform();
    // Clears the pose so the copy sits exactly on its holding point, whatever offset the template
    // carried.
    hung.SetLocalPosition(vt::Vec3::Zero());
    hung.SetLocalRotation(vt::Quat::Identity());
    // TakeWeaponFromHand and ReturnWeapon restore this scale, so a weapon reaches full size even
    // when its growing animation was cut short.
    _targetScale = vt::Vec3::One();
    hung.SetLocalScale(vt::Vec3::Zero());
    Restart(_weaponScale, QuarnLibrary::LocalScale(hung, _targetScale, APPEAR_TIME));
    if (_categoryName) _categoryName->text = categoryName;
    if (_weaponName) _weaponName->text = weaponName;
    ReadStats();
}

void WeaponStand::Start() {
    // The labels start at zero size and stay unseen until ShowChangeButton scales them up.
    if (vt::Transform* t = TransformOf(_categoryName)) t->SetLocalScale(vt::Vec3::Zero());
    if (vt::Transform* t = TransformOf(_weaponName)) t->SetLocalScale(vt::Vec3::Zero());
    if (Weapon* weapon = _levelWeapon.Get()) {
        const StartBooth* booth = StartBooth::Instance(GetWorld());
        // WeaponNumber counts from 1 and the model lists from 0, so weapon number 3 becomes index
        // 2.
        const int32_t model = weapon->WeaponNumber - 1;
        SetWeapon(*weapon, StartBooth::CategoryLabel(weapon->Type, false),
                  booth ? booth->ModelName(weapon->Type, model) : "", _levelWeaponRewarded,
                  static_cast<int32_t>(weapon->Type), model);
    }
}

// ---------------------------------------------------------------- the player at the stand

void WeaponStand::OnTriggerEnter(vt::Collider& other) {
    // The active flag keeps a second entry from replaying the comparison while the button is
    // already up.
    if (!other.GetGameObject().CompareTag("Player") || _buttonIsActive) return;
    const PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld());
    // Without a weapon in hand (the guided tutorial's start) there is nothing to compare.
    if (shot && shot->MyWeapon && !IsEmpty) ShowComparison(*shot->MyWeapon);
    ShowChangeButton();
}

void WeaponStand::OnTriggerExit(vt::Collider& other) {
    if (other.GetGameObject().CompareTag("Player")) HideChangeButton();
}

void WeaponStand::ShowChangeButton() {
    // A stand never filled has nothing to offer either.
    if (IsEmpty || !MyWeapon) return;
    if (ChangeWeaponButton* button = _myButton.Get()) button->ShowButton(_isRewardedStand);
    // Set even when the stand has no button object, because the flag also tells that the labels
    // are shown.
    _buttonIsActive = true;
    // The stats panel is left out because ShowComparison may just have started its pop on the same
    // handle; scaling it here would cancel that.
    ScaleLabels(1, LABELS_TIME, false);
}

// Also called by GetWeapon, so a taken weapon's labels and stats go away while the player is still
// standing in the trigger.
void WeaponStand::HideChangeButton() {
    if (ChangeWeaponButton* button = _myButton.Get()) button->HideButton();
    _buttonIsActive = false;
    ScaleLabels(0, LABELS_TIME, true);
}

void WeaponStand::ScaleLabels(float to, float time, bool withStats) {
    const vt::Vec3 scale = vt::Vec3::One() * to;
    if (vt::Transform* t = TransformOf(_categoryName))
        Restart(_categoryScale, QuarnLibrary::LocalScale(*t, scale, time));
    if (vt::Transform* t = TransformOf(_weaponName))
        Restart(_nameScale, QuarnLibrary::LocalScale(*t, scale, time));
    if (withStats && _weaponStats) Restart(_statsScale, QuarnLibrary::LocalScale(*_weaponStats, scale, time));
}

void WeaponStand::ClickOnWeaponButton() {
    if (!_isRewardedStand) {
        if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld()))
            shot->ChangeWeaponButtonClick(*this);
        return;
    }
    // The video pays out through GetRewardedWeapon of the stand the facade remembers.
    SDK* sdk = SDK::Instance(GetWorld());
    if (sdk) sdk->SetWeaponStand(*this);
    // The stand is handed over before the video is requested, so the payout already knows its
    // target. If the video starts, nothing is swapped yet; with no SDK or no video the player gets
    // the notice and the stand stays locked.
    if (sdk && sdk->TryToShowRewardedVideo(RewardedTypes::BonusWeapon)) return;
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->ShowAdNotReady();
}

void WeaponStand::GetRewardedWeapon() {
    // Nothing but a new SetWeapon sets this flag again, so after one payout later taps on this
    // stand swap without a video.
    _isRewardedStand = false;
    if (PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld())) shot->ChangeWeaponButtonClick(*this);
}

// ---------------------------------------------------------------- the swap

Weapon* WeaponStand::StandWeapon() const {
    vt::GameObject* hanging = MyWeapon.Get();
    // After GetWeapon the shrunken object is still in MyWeapon, so the IsEmpty test is needed to
    // report the stand as having nothing to take.
    return hanging && !IsEmpty ? hanging->GetComponent<Weapon>() : nullptr;
}

// Empties the stand without destroying or detaching the object: it is only shrunk to nothing.
// MyWeapon keeps it so that TakeWeaponFromHand can find the holding point through its parent and
// ReturnWeapon can bring the same object back.
void WeaponStand::GetWeapon() {
    if (IsEmpty) return;
    if (vt::GameObject* hanging = MyWeapon.Get()) {
        // A growing animation still running would overwrite the zero scale set below.
        StopRoutine(_weaponScale);
        if (Weapon* weapon = hanging->GetComponent<Weapon>()) weapon->DisableOutline();
        hanging->GetTransform().SetLocalScale(vt::Vec3::Zero());
    }
    HideChangeButton();
    IsEmpty = true;
    const GameManager* room = GameManager::Instance(GetWorld());
    // In the tutorial the pick-up moves the script forward; elsewhere it makes the start booth, if
    // there is one, clear the buttons of its stands.
    if (room && room->State == GameState::Tutorial) {
        if (Tutorial* tutorial = Tutorial::Instance(GetWorld())) tutorial->GoToNextState();
    } else if (StartBooth* booth = StartBooth::Instance(GetWorld())) {
        booth->ClearStandsButtons();
    }
}

void WeaponStand::TakeWeaponFromHand(vt::GameObject& lastWeapon, Weapon* lastTemplate) {
    if (!IsEmpty) return;
    // The holding point is read from the old weapon's parent, so this must come before that weapon
    // is destroyed. Without one, the stand itself serves as the point.
    vt::Transform* point = MyWeapon ? MyWeapon->GetTransform().Parent() : nullptr;
    if (!point) point = &GetTransform();
    // When the object handed over is the one already referenced here, destroying it would lose the
    // weapon about to be hung.
    if (vt::GameObject* old = MyWeapon.Get(); old && old != &lastWeapon) GetWorld().Destroy(*old);
    MyWeapon = lastWeapon;
    WeaponPrefabLink = lastTemplate;

    vt::Transform& weapon = lastWeapon.GetTransform();
    StopRoutine(_weaponScale);
    weapon.SetLocalScale(_targetScale);
    // Keeps the world pose while changing parent, so the flight starts from where the weapon is
    // instead of jumping to the rack.
    weapon.SetParent(point, true);
    FlyOntoRack();

    if (const Weapon* held = lastWeapon.GetComponent<Weapon>()) {
        const StartBooth* booth = StartBooth::Instance(GetWorld());
        // The weapon handed over may be of another category or model, so both labels are
        // rewritten.
        if (_categoryName) _categoryName->text = StartBooth::CategoryLabel(held->Type, false);
        if (_weaponName)
            _weaponName->text = booth ? booth->ModelName(held->Type, held->WeaponNumber - 1) : "";
    }
    IsEmpty = false;
    // Refreshes the cache, so the next comparison is made against the weapon that hangs here now.
    ReadStats();
    if (_buttonIsActive) ScaleLabels(1, LABELS_BACK_TIME, true);
}

// Undoes GetWeapon with the same object: it reappears at `returnPoint` in full size and flies
// back. Labels and cached stats still fit, so they are not rebuilt.
void WeaponStand::ReturnWeapon(vt::Transform& returnPoint) {
    if (!IsEmpty) return;
    IsEmpty = false;
    vt::GameObject* hanging = MyWeapon.Get();
    if (!hanging) return;
    vt::Transform& weapon = hanging->GetTransform();
    StopRoutine(_weaponScale);
    weapon.SetLocalScale(_targetScale);
    weapon.SetPosition(returnPoint.Position());
    weapon.SetRotation(returnPoint.Rotation());
    FlyOntoRack();
    if (_buttonIsActive) ScaleLabels(1, LABELS_BACK_TIME, false);
}

// Needs a hanging weapon; both callers make sure of it. Move and turn run side by side for the
// same time on their own handles, and zero in local space is the holding point itself.
void WeaponStand::FlyOntoRack() {
    vt::Transform& weapon = MyWeapon->GetTransform();
    Restart(_weaponMove, QuarnLibrary::LocalSmoothMovement(weapon, vt::Vec3::Zero(), FLY_TIME));
    Restart(_weaponTurn, QuarnLibrary::RotateLocalEuler(weapon, vt::Vec3::Zero(), FLY_TIME));
}

// ---------------------------------------------------------------- out of use

void WeaponStand::HideWeapon() {
    vt::GameObject* hanging = MyWeapon.Get();
    if (IsEmpty || !hanging) return;
    Restart(_weaponScale, QuarnLibrary::LocalScale(hanging->GetTransform(), vt::Vec3::Zero(), HIDE_TIME));
    // The object is only shrunk, but from here on StandWeapon gives null and ShowChangeButton does
    // nothing.
    IsEmpty = true;
}

// Switches the objects off instead of scaling them, so a later ScaleLabels cannot make them
// visible again.
void WeaponStand::HideInfo() {
    if (_weaponStats) _weaponStats->GetGameObject().SetActive(false);
    if (_categoryName) _categoryName->GetGameObject().SetActive(false);
    if (_weaponName) _weaponName->GetGameObject().SetActive(false);
}

void WeaponStand::Restart(vt::RoutineHandle& handle, std::unique_ptr<vt::Routine> routine) {
    StopRoutine(handle);
    // On an inactive stand the old routine is still stopped but the new one is dropped, leaving
    // the property at its present value.
    if (GetGameObject().ActiveInHierarchy()) handle = StartRoutine(std::move(routine));
}

}  // namespace game
