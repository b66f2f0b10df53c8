/*
 * Keeps one weapon model on the hub stand and the shop's display in step with it. Start picks the
 * pistol favourite, works out the best parameter values across the six lists, and hides the other
 * models. ChangeModel and ChangeCategory then follow one path: read the leaving model's
 * parameters, put it back, choose the next, place it with UpdateWeaponOnStand, refresh the shop
 * and check the level lock. The category, the model index, CurrentWeapon and CurrentWeaponSetting
 * together describe the model on display and change at different points along that path, so the
 * order of the steps matters.
 */
#include "game/hub/hub_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/hub/character_hub.h"
#include "game/hub/hub_stand.h"
#include "game/hub/hub_tutorial.h"
#include "game/hub/hub_ui.h"
#include "game/hub/skin_shop.h"
#include "game/hub/skins_panel.h"
#include "game/hub/weapon_shop.h"
#include "game/motion/quarn_library.h"
#include "game/player/camera_control.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/state/truncate_to_int32.h"
#include "game/weapons/weapon.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/ui/particle_effect.h"

namespace game {

VT_REFLECT(HubController) {
    type.Field("_pistolList", &HubController::_pistolList)
        .Field("_shotgunsList", &HubController::_shotgunsList)
        .Field("_UZIList", &HubController::_UZIList)
        .Field("_autoList", &HubController::_autoList)
        .Field("_rifleList", &HubController::_rifleList)
        .Field("_machineList", &HubController::_machineList)
        .Field("TutorialOff", &HubController::TutorialOff)
        .Field("_hubStand", &HubController::_hubStand)
        .Field("_characterStand", &HubController::_characterStand)
        .Field("_upgradeParticle", &HubController::_upgradeParticle)
        .Field("_upgradeNewDetailParticle", &HubController::_upgradeNewDetailParticle)
        .Field("_buyParticle", &HubController::_buyParticle)
        .Field("_audiosource", &HubController::_audiosource)
        .Field("_upgradeWeaponSound", &HubController::_upgradeWeaponSound)
        .Field("_upgradeArmorSound", &HubController::_upgradeArmorSound)
        .Field("_weaponSwitch", &HubController::_weaponSwitch)
        .Field("_cameraFlySound", &HubController::_cameraFlySound)
        .Field("_buyButtonSound", &HubController::_buyButtonSound)
        .Field("_clickButtonSound", &HubController::_clickButtonSound)
        .Method("TapOnWeaponStand", &HubController::TapOnWeaponStand)
        .Method("TapOnCharacterStand", &HubController::TapOnCharacterStand)
        .Method("BackToWeaponStand", &HubController::BackToWeaponStand)
        .Method("BackToHub", &HubController::BackToHub)
        .Method("CustomizeButtonClick", &HubController::CustomizeButtonClick)
        .Method("ChangeModel", &HubController::ChangeModel)
        .Method("ChangeCategory", &HubController::ChangeCategory)
        .Method("UpgradeWeapon", &HubController::UpgradeWeapon)
        .Method("StopRotateWeapon", &HubController::StopRotateWeapon)
        .Method("ClickSound", &HubController::ClickSound)
        .Method("BuySound", &HubController::BuySound)
        .Method("WeaponSwitch", &HubController::WeaponSwitch)
        .Method("CameraSwitch", &HubController::CameraSwitch)
        .Method("UpgradeWeaponSound", &HubController::UpgradeWeaponSound)
        .Method("UpgradeArmorSound", &HubController::UpgradeArmorSound);
}

namespace {

// The four parameter expressions before division by the best values.
std::array<float, 4> RawParameters(const WeaponSetting& s) {
    // FireRate, ReloadingDelay and Accuracy lower their results, so smaller settings score higher.
    // Damage 20 with 5 bullets gives 20 * (0.5 + 1) = 30, FireRate 0.6 gives 0.8, a magazine of 30
    // with delay 2 gives 29.8, and Accuracy 0.34 gives 0.9. The cast to float keeps 5 / 10 from
    // becoming 0.
    return {s.Damage * (static_cast<float>(s.BulletPerShot) / 10 + 1), 1 - s.FireRate / 3,
            static_cast<float>(s.MagazineSize) - 0.1f * s.ReloadingDelay, 1 - s.Accuracy / 3.4f};
}

std::string Format2(float value) {
    // The largest float printed this way takes 43 characters with its sign, plus the terminator,
    // so 48 is enough.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string Text(vt::Vec3 v) {
    return "(" + Format2(v.x) + ", " + Format2(v.y) + ", " + Format2(v.z) + ")";
}

}  // namespace

// --- set-up ---

void HubController::Awake() {
    GetWorld().RegisterInstance(*this);
}

// Runs in a fixed order: choose the model, place it, measure the best values, fill the shop, then
// dress and hide the models and switch the chosen one back on.
void HubController::Start() {
    CurrentWeaponCategory = WeaponType::Pistol;
    vt::GameObject* current = GetFavouriteWeaponFromCollection();
    CurrentWeapon = current ? vt::Ref<vt::GameObject>(*current) : vt::Ref<vt::GameObject>();
    CurrentWeaponSetting = current ? vt::Ref<Weapon>(current->GetComponent<Weapon>()) : vt::Ref<Weapon>();
    UpdateWeaponOnStand(true, true);
    CategoryRecords records = Records();
    // State begins as Home, where UpdateWeaponOnStand skips its record and shop block, so the
    // parenting and the level settings are done here.
    if (current && records.Valid(_currentWeaponModel)) {
        if (vt::Transform* point = DisplayPoint()) current->GetTransform().SetParent(point);
        if (Weapon* weapon = CurrentWeaponSetting.Get())
            weapon->UpdateWeaponSettings(records.levels[static_cast<size_t>(_currentWeaponModel)]);
        // The teleport above was relative to the former parent; after SetParent the model has to
        // be zeroed again to sit on the display point.
        current->GetTransform().SetLocalPosition({});
    }
    _bestValues = {};
    // Has to come after the displayed model received its level settings, which count here, and
    // before GetWeaponParameters, which divides by the results.
    CalculateBestValues();
    if (WeaponShop* shop = WeaponShop::Instance(GetWorld())) {
        if (current) shop->ChangeModelName(current->name);
        shop->ChangeCategoryName(CurrentWeaponCategory);
        // There is no earlier model to compare with, so null stands where ChangeModel and
        // ChangeCategory pass the old values.
        shop->UpdateWeaponParameters(nullptr, GetWeaponParameters(), false);
    }
    GlobalGameManager* ggm = Manager();
    for (int t = 0; t < kWeaponTypeCount; ++t) {
        const auto type = static_cast<WeaponType>(t);
        CategoryRecords r = ggm ? CategoryRecords::Of(ggm->weaponData, type) : CategoryRecords{};
        const ModelList& list = List(type);
        for (size_t i = 0; i < list.size(); ++i) {
            vt::GameObject* model = list[i].Get();
            if (!model) continue;
            // A model beyond the end of its category's records gets no look, but it is still
            // hidden below.
            if (Weapon* weapon = model->GetComponent<Weapon>(); weapon && i < r.Count())
                weapon->UpdateWeaponLook(r.levels[i], r.skins[i]);
            model->SetActive(false);
        }
    }
    // The loop switched off the listed models, this one included, so it is switched on again after
    // it.
    if (current) {
        current->SetActive(true);
        // Taken once the model is parented and zeroed, as the display rotation from which a
        // customize drag is measured.
        _standDefaultRot = current->GetTransform().LocalEulerAngles();
    }
}

// --- the model on display ---

const HubController::ModelList& HubController::List(WeaponType type) const {
    switch (type) {
        case WeaponType::Pistol:
            return _pistolList;
        case WeaponType::Shotgun:
            return _shotgunsList;
        case WeaponType::Semi:
            return _UZIList;
        case WeaponType::Auto:
            return _autoList;
        case WeaponType::Rifle:
            return _rifleList;
        case WeaponType::Machine:
            return _machineList;
    }
    // The result is a reference, so the empty list for a value outside the enum must outlive the
    // call.
    static const ModelList none;
    return none;
}

GlobalGameManager* HubController::Manager() const {
    return GlobalGameManager::Instance(GetWorld());
}

CategoryRecords HubController::Records() const {
    GlobalGameManager* ggm = Manager();
    // Without a manager the records are default ones, which callers test with Valid before
    // indexing.
    return ggm ? CategoryRecords::Of(ggm->weaponData, CurrentWeaponCategory) : CategoryRecords{};
}

vt::Transform* HubController::DisplayPoint() const {
    const HubStand* stand = _hubStand.Get();
    return stand ? stand->GetDisplayPoint(CurrentWeaponCategory, _currentWeaponModel) : nullptr;
}

// Looks up the saved favourite of the current category and, on success, also makes it the current
// model index. On failure it returns null and leaves the index as it was, so callers must set
// CurrentWeaponCategory first and handle null.
vt::GameObject* HubController::GetFavouriteWeaponFromCollection() {
    const auto category = static_cast<size_t>(CurrentWeaponCategory);
    const GlobalGameManager* ggm = Manager();
    // The unsigned cast turns a negative category into a huge number, so this one comparison
    // covers both ends.
    if (!ggm || category >= WeaponDataClass::kCategoryCount) return nullptr;
    const ModelList& list = List(CurrentWeaponCategory);
    const int32_t favourite = ggm->weaponData.favouriteWeapons[category];
    if (favourite < 0 || static_cast<size_t>(favourite) >= list.size()) {
        vt::Log::Error("Hub: the favourite model " + std::to_string(favourite) + " of category " +
                       std::to_string(category) +
                       " has no model in the hub's list; fix the hub scene's lists");
        return nullptr;
    }
    _currentWeaponModel = favourite;
    return list[static_cast<size_t>(favourite)].Get();
}

void HubController::MoveHome(vt::Transform& model) {
    StartRoutine(QuarnLibrary::LocalSmoothMovement(model, {}, MOVE_TIME));
}

// Places CurrentWeapon at the origin of its parent, at once for isTeleport or gliding over
// MOVE_TIME otherwise. In the WeaponList view it first applies the saved level and skin, moves the
// model under its display point and sets the shop's buttons by ownership. isSavePos stores the
// position held before that final move.
void HubController::UpdateWeaponOnStand(bool isSavePos, bool isTeleport) {
    vt::GameObject* current = CurrentWeapon.Get();
    if (!current) return;
    CategoryRecords r = Records();
    if (State == HubStates::WeaponList && r.Valid(_currentWeaponModel)) {
        const auto m = static_cast<size_t>(_currentWeaponModel);
        if (Weapon* weapon = current->GetComponent<Weapon>())
            weapon->UpdateWeaponLook(r.levels[m], r.skins[m]);
        if (vt::Transform* point = DisplayPoint()) current->GetTransform().SetParent(point, true);
        // From here GetWeaponParameters describes the new model, so old values for a comparison
        // must be read before this call.
        CurrentWeaponSetting = vt::Ref<Weapon>(current->GetComponent<Weapon>());
        if (Weapon* weapon = CurrentWeaponSetting.Get()) weapon->UpdateWeaponSettings(r.levels[m]);
        if (WeaponShop* shop = WeaponShop::Instance(GetWorld())) {
            if (r.owned[m]) {
                shop->HideWeaponPricePanel();
                const GlobalGameManager* ggm = Manager();
                const bool favourite =
                    ggm && ggm->weaponData.favouriteWeapons[static_cast<size_t>(CurrentWeaponCategory)] ==
                               _currentWeaponModel;
                shop->ShowFavouriteButton(favourite);
                // GetUpgradePrice also stores its result as the price UpgradeCurrentWeapon will
                // charge, so showing an owned model sets the amount due for it. A model at level 2
                // asks for the price of level 3.
                shop->ShowUpgradeButton(r.levels[m], GetUpgradePrice(r.prices[m], r.levels[m] + 1));
                shop->ShowCustomizeButton();
            } else {
                shop->ShowWeaponPricePanel(r.prices[m]);
                shop->HideFavouriteButton();
                shop->HideCustomizeButton();
                shop->HideUpgradeButton();
            }
        }
    }
    // Read before the move below, since ReturnModelToStart later puts the model back exactly here.
    if (isSavePos) _currentWeaponStartPos = current->GetTransform().Position();
    if (isTeleport)
        current->GetTransform().SetLocalPosition({});
    else
        MoveHome(current->GetTransform());
}

// Gives the displayed model's values as shares of the best ones; the second, 1 - FireRate / 3, is
// passed on undivided. CalculateBestValues must have run, as the divisors start at 0. With no
// weapon the result is four zeros.
std::array<float, 4> HubController::GetWeaponParameters() const {
    const Weapon* weapon = CurrentWeaponSetting.Get();
    if (!weapon) return {};
    std::array<float, 4> v = RawParameters(weapon->ActiveWeaponSetting());
    v[0] /= _bestValues[0];
    v[2] /= _bestValues[2];
    v[3] /= _bestValues[3];
    return v;
}

void HubController::CalculateBestValues() {
    _bestValues = {};
    for (int t = 0; t < kWeaponTypeCount; ++t) {
        for (const vt::Ref<vt::GameObject>& ref : List(static_cast<WeaponType>(t))) {
            const vt::GameObject* model = ref.Get();
            const Weapon* weapon = model ? model->GetComponent<Weapon>() : nullptr;
            if (!weapon) continue;
            const std::array<float, 4> v = RawParameters(weapon->ActiveWeaponSetting());
            // Each parameter has its own maximum, so the four bests may come from four different
            // weapons. The start at 0 means a negative raw value never becomes a best.
            for (size_t i = 0; i < v.size(); ++i) _bestValues[i] = std::max(_bestValues[i], v[i]);
        }
    }
    // Leaves headroom on the magazine value: the best magazine reads 1 / 1.1, about 0.91, rather
    // than 1.
    _bestValues[2] *= 1.1f;
    vt::Log::Info("Max damage: " + Format2(_bestValues[0]));
    vt::Log::Info("Max speed: " + Format2(_bestValues[1]));
    vt::Log::Info("Max magazine: " + Format2(_bestValues[2]));
    vt::Log::Info("Max accuracy: " + Format2(_bestValues[3]));
}

// Call it after UpdateWeaponOnStand, which shows the buttons by ownership alone; a locked model
// has them hidden again here. The unlocked branch just removes the lock panel and relies on the
// buttons already being set.
void HubController::CheckPlayerLevelToHandleWeapon() {
    const GlobalGameManager* ggm = Manager();
    CategoryRecords r = Records();
    if (!ggm || !r.Valid(_currentWeaponModel)) return;
    const auto m = static_cast<size_t>(_currentWeaponModel);
    if (IsLocked(ggm->playerData.PlayerLevel, r.unlockLevels[m], r.owned[m], r.levels[m])) {
        if (HubUI* menus = HubUI::Instance(GetWorld())) menus->ShowLockPanel(r.unlockLevels[m]);
        if (WeaponShop* shop = WeaponShop::Instance(GetWorld())) {
            shop->HideCustomizeButton();
            shop->HideFavouriteButton();
            shop->HideUpgradeButton();
            shop->HideWeaponPricePanel();
        }
    } else {
        if (HubUI* menus = HubUI::Instance(GetWorld())) menus->HideLockPanel();
    }
}

void HubController::ReturnModelToStart() {
    // Acts on CurrentWeapon, so it must run before that reference moves on to the next model.
    if (vt::GameObject* current = CurrentWeapon.Get())
        current->GetTransform().SetPosition(_currentWeaponStartPos);
}

void HubController::ChangeModel(int direction) {
    const ModelList& list = List(CurrentWeaponCategory);
    if (list.empty()) return;
    vt::GameObject* leaving = CurrentWeapon.Get();
    if (leaving) leaving->SetActive(false);
    // The index wraps at the ends: in a list of 5, a step of 1 from 4 goes to 0 and a step of -1
    // from 0 goes to 4.
    _currentWeaponModel = WrapModel(_currentWeaponModel, direction, static_cast<int32_t>(list.size()));
    // The index has already moved, but these values come from CurrentWeaponSetting, which still
    // points at the leaving weapon until UpdateWeaponOnStand replaces it.
    const std::array<float, 4> old = GetWeaponParameters();
    if (leaving && CurrentWeaponCategory == WeaponType::Pistol)
        vt::Log::Info("Return " + leaving->name + " to " + Text(_currentWeaponStartPos));
    ReturnModelToStart();
    vt::GameObject* next = list[static_cast<size_t>(_currentWeaponModel)].Get();
    CurrentWeapon = next ? vt::Ref<vt::GameObject>(*next) : vt::Ref<vt::GameObject>();
    if (next) next->SetActive(true);
    UpdateWeaponOnStand(true, true);
    if (WeaponShop* shop = WeaponShop::Instance(GetWorld())) {
        shop->UpdateWeaponParameters(&old, GetWeaponParameters(), true);
        if (next) shop->ChangeModelName(next->name);
    }
    // Comes after the stand update so that the lock has the last word on which shop buttons stay
    // visible.
    CheckPlayerLevelToHandleWeapon();
    WeaponSwitch();
}

void HubController::ChangeCategory(int direction) {
    CurrentWeaponCategory = StepCategory(CurrentWeaponCategory, direction);
    // Changing the category does not touch CurrentWeaponSetting, so this still reads the weapon
    // being left.
    const std::array<float, 4> old = GetWeaponParameters();
    ReturnModelToStart();
    if (vt::GameObject* leaving = CurrentWeapon.Get()) leaving->SetActive(false);
    // Each category opens on its favourite, not on the index left over from the previous one; the
    // lookup uses the category set above.
    vt::GameObject* next = GetFavouriteWeaponFromCollection();
    CurrentWeapon = next ? vt::Ref<vt::GameObject>(*next) : vt::Ref<vt::GameObject>();
    UpdateWeaponOnStand(true, true);
    if (next) next->SetActive(true);
    if (WeaponShop* shop = WeaponShop::Instance(GetWorld())) {
        shop->UpdateWeaponParameters(&old, GetWeaponParameters(), true);
        shop->ChangeCategoryName(CurrentWeaponCategory);
        if (next) shop->ChangeModelName(next->name);
    }
    CheckPlayerLevelToHandleWeapon();
    WeaponSwitch();
}

}  // namespace game
