/*
 * Dresses the hub's character from the saved player and armour data and puts the last viewed
 * weapon in its hands. On start it applies the saved skin and switches on the armour tier of each
 * worn part; the character view then shows or hides the level labels, and an upgrade swaps one
 * tier for the next. Armour calls go through WornLevel, which gives 0 for a part not worn, and
 * TierOf, which turns a level into a range of objects. A tap is handled by a delayed call, so that
 * a press on the play button can be told apart.
 */
#include "game/hub/character_hub.h"

#include <algorithm>
#include <string>

#include "game/hub/hub_controller.h"
#include "game/hub/hub_ui.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/weapon.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/text_mesh.h"

namespace game {

VT_REFLECT(CharacterHub) {
    type.Field("_characterSkins", &CharacterHub::_characterSkins)
        .Field("_characterAnimator", &CharacterHub::_characterAnimator)
        .Field("_pistolIdlePoints", &CharacterHub::_pistolIdlePoints)
        .Field("_shotgunIdlePoints", &CharacterHub::_shotgunIdlePoints)
        .Field("_uziIdlePoints", &CharacterHub::_uziIdlePoints)
        .Field("_autoIdlePoints", &CharacterHub::_autoIdlePoints)
        .Field("_rifleIdlePoints", &CharacterHub::_rifleIdlePoints)
        .Field("_machineIdlePoints", &CharacterHub::_machineIdlePoints)
        .Field("_collider", &CharacterHub::_collider)
        .Field("_shieldInfoPanels", &CharacterHub::_shieldInfoPanels)
        .Field("_shieldLevelText", &CharacterHub::_shieldLevelText)
        .Field("_armorHeadParts", &CharacterHub::_armorHeadParts)
        .Field("_armorHeadPartsCountPerUpgrade", &CharacterHub::_armorHeadPartsCountPerUpgrade)
        .Field("_armorBodyParts", &CharacterHub::_armorBodyParts)
        .Field("_armorBodyPartsCountPerUpgrade", &CharacterHub::_armorBodyPartsCountPerUpgrade)
        .Field("_armorShouldersParts", &CharacterHub::_armorShouldersParts)
        .Field("_armorShouldersPartsCountPerUpgrade", &CharacterHub::_armorShouldersPartsCountPerUpgrade)
        .Field("_armorHandsParts", &CharacterHub::_armorHandsParts)
        .Field("_armorHandsPartsCountPerUpgrade", &CharacterHub::_armorHandsPartsCountPerUpgrade)
        .Field("_armorHipsParts", &CharacterHub::_armorHipsParts)
        .Field("_armorHipsPartsCountPerUpgrade", &CharacterHub::_armorHipsPartsCountPerUpgrade)
        .Method("CheckPlayButtonPressing", &CharacterHub::CheckPlayButtonPressing)
        .Method("ChangeColliderStatus", &CharacterHub::ChangeColliderStatus)
        .Method("UpdateCharacterSkin", &CharacterHub::UpdateCharacterSkin)
        .Method("ShowShieldInfo", &CharacterHub::ShowShieldInfo)
        .Method("HideShieldInfo", &CharacterHub::HideShieldInfo);
}

namespace {

// SetWeaponToPlayer clears all of these before setting one, so a new pose name has to be added
// here or it would stay on after a weapon change.
constexpr const char* POSE_FLAGS[] = {"Pistol", "Rifle", "Machine"};

}  // namespace

void CharacterHub::Awake() {
    GetWorld().RegisterInstance(*this);
}

// Without a global manager the authored look stays, and no armour is switched on since WornLevel
// is then 0.
void CharacterHub::Start() {
    if (const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld()))
        UpdateCharacterSkin(ggm->playerData.CurrentSkinNumber);
    ShowShieldParts();
}

void CharacterHub::OnPointerDownOnCollider() {
    // The short wait leaves time for the play button to record its own click before the flag is
    // read.
    Invoke("CheckPlayButtonPressing", TAP_CHECK_DELAY);
}

void CharacterHub::CheckPlayButtonPressing() {
    // A press that was the play button's (it lies over the character) is not a tap on the character.
    if (const HubUI* menus = HubUI::Instance(GetWorld()); menus && menus->IsPlayButtonClicked) return;
    HubController* hub = HubController::Instance(GetWorld());
    // Taps count only on the home screen; in other hub states they do nothing.
    if (hub && hub->State == HubStates::Home) hub->TapOnCharacterStand();
}

void CharacterHub::ChangeColliderStatus(bool status) {
    if (_collider) _collider->SetEnabled(status);
}

// Exactly one look stays on when the number is a valid index; a number outside the array hides
// them all.
void CharacterHub::UpdateCharacterSkin(int skinNumber) {
    // A look is a whole object (body and limbs), so the look is switched as one.
    for (size_t i = 0; i < _characterSkins.size(); ++i)
        if (vt::SkinnedMeshRenderer* skin = _characterSkins[i].Get())
            skin->GetGameObject().SetActive(static_cast<int>(i) == skinNumber);
}

// The part numbers here must keep the same order as the sizes in TierOf and as the saved armour
// arrays.
std::span<const vt::Ref<vt::GameObject>> CharacterHub::PartPieces(int part) const {
    switch (part) {
        case 0:
            return _armorHeadParts;
        case 1:
            return _armorBodyParts;
        case 2:
            return _armorShouldersParts;
        case 3:
            return _armorHandsParts;
        case 4:
            return _armorHipsParts;
        default:
            return {};
    }
}

// With 12 pieces and a tier size of 3 there are 4 tiers: level 2 gives pieces 3 to 5 (first 3, end
// 6), and level 9 is held to tier 4, pieces 9 to 11. Pieces left over after the last full tier
// belong to none.
CharacterHub::Tier CharacterHub::TierOf(int part, int32_t level) const {
    const int32_t sizes[] = {_armorHeadPartsCountPerUpgrade, _armorBodyPartsCountPerUpgrade,
                             _armorShouldersPartsCountPerUpgrade, _armorHandsPartsCountPerUpgrade,
                             _armorHipsPartsCountPerUpgrade};
    // A size of 0 would divide by zero below, and a level under 1 would wrap round in the unsigned
    // arithmetic. The empty range returned makes SetTier do nothing.
    if (part < 0 || part >= static_cast<int>(std::size(sizes)) || sizes[part] <= 0 || level < 1) return {};
    const auto size = static_cast<size_t>(sizes[part]);
    const size_t tiers = PartPieces(part).size() / size;
    if (tiers == 0) return {};
    const size_t tier = std::min(static_cast<size_t>(level), tiers) - 1;
    return {tier * size, (tier + 1) * size};
}

// Touches this tier's pieces only; the caller has to switch off the tier shown before.
void CharacterHub::SetTier(int part, int32_t level, bool active) const {
    const Tier tier = TierOf(part, level);
    const auto pieces = PartPieces(part);
    for (size_t i = tier.first; i < tier.end; ++i)
        if (vt::GameObject* piece = pieces[i].Get()) piece->SetActive(active);
}

int32_t CharacterHub::WornLevel(int part) const {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // Checks the part against the saved arrays, so callers may pass any panel index.
    if (!ggm || part < 0 || static_cast<size_t>(part) >= ArmorDataClass::kPartCount) return 0;
    const auto index = static_cast<size_t>(part);
    return ggm->armorData.havingArmor[index] ? ggm->armorData.armorLevels[index] : 0;
}

void CharacterHub::ShowLabel(int part, int32_t level) const {
    // A negative part becomes a huge index and fails both size checks. Label and panel are checked
    // separately, so either may be missing.
    const auto index = static_cast<size_t>(part);
    if (index < _shieldLevelText.size() && _shieldLevelText[index])
        _shieldLevelText[index]->text = std::to_string(level);
    if (index < _shieldInfoPanels.size() && _shieldInfoPanels[index]) {
        vt::Transform& panel = *_shieldInfoPanels[index];
        panel.GetGameObject().SetActive(true);
        panel.SetLocalScale({1, 1, 1});
    }
}

void CharacterHub::ShowShieldParts() {
    // The number of panels decides how many parts are visited, so a part needs an entry in that
    // array for its armour to appear here.
    for (size_t i = 0; i < _shieldInfoPanels.size(); ++i)
        if (const int32_t level = WornLevel(static_cast<int>(i))) SetTier(static_cast<int>(i), level, true);
}

void CharacterHub::ShowShieldInfo() {
    for (size_t i = 0; i < _shieldInfoPanels.size(); ++i) {
        const int part = static_cast<int>(i);
        if (const int32_t level = WornLevel(part)) {
            ShowLabel(part, level);
            SetTier(part, level, true);
        }
    }
}

// Hides the labels only; the armour itself stays on the character.
void CharacterHub::HideShieldInfo() {
    for (size_t i = 0; i < _shieldInfoPanels.size(); ++i)
        if (WornLevel(static_cast<int>(i)) && _shieldInfoPanels[i])
            _shieldInfoPanels[i]->GetGameObject().SetActive(false);
}

void CharacterHub::UpdateShieldInfo(int shieldNumber) {
    vt::Log::Debug("Update shield info number " + std::to_string(shieldNumber));
    // Reads the saved level, so the upgrade must be stored before this call. At new level 3, tier
    // 2 goes off and tier 3 comes on.
    const int32_t level = WornLevel(shieldNumber);
    if (!level) return;
    vt::Log::Debug("having: true");
    ShowLabel(shieldNumber, level);
    // Past the authored tiers the old and the new tier are the same last one, switched off and on again.
    if (level > 1) SetTier(shieldNumber, level - 1, false);
    SetTier(shieldNumber, level, true);
    // The + 1 counts on Range leaving out its upper bound: k runs from 1 to 5, and the animator
    // needs a state for each.
    const int32_t k = GetWorld().Rng().Range(1, UPGRADE_ANIMATION_COUNT + 1);
    if (_characterAnimator) _characterAnimator->Play("Hub_Upgrade_" + std::to_string(k));
}

Weapon* CharacterHub::LastWeaponInHand() const {
    return _lastWeaponInHand.Get();
}

void CharacterHub::SetWeaponToPlayer(Weapon& weapon, WeaponType type, int modelNum) {
    // Handing over the weapon already held must not destroy it, hence the comparison. For another
    // weapon the old copy goes, so callers should not keep a pointer to it.
    if (Weapon* previous = _lastWeaponInHand.Get(); previous && previous != &weapon) {
        previous->GetGameObject().SetActive(false);
        // The copy is never held again: destroyed rather than piling up hidden in the hands.
        GetWorld().Destroy(previous->GetGameObject());
    }
    if (_characterAnimator)
        for (const char* flag : POSE_FLAGS) _characterAnimator->SetBool(flag, false);
    _lastWeaponInHand = weapon;
    const Points* points = nullptr;
    const char* pose = nullptr;
    // Each category has its own hold points, but six categories share three poses: Semi is held
    // like a pistol, Shotgun and Auto like a rifle.
    switch (type) {
        case WeaponType::Pistol:
            points = &_pistolIdlePoints, pose = "Pistol";
            break;
        case WeaponType::Semi:
            points = &_uziIdlePoints, pose = "Pistol";
            break;
        case WeaponType::Shotgun:
            points = &_shotgunIdlePoints, pose = "Rifle";
            break;
        case WeaponType::Auto:
            points = &_autoIdlePoints, pose = "Rifle";
            break;
        case WeaponType::Rifle:
            points = &_rifleIdlePoints, pose = "Rifle";
            break;
        case WeaponType::Machine:
            points = &_machineIdlePoints, pose = "Machine";
            break;
    }
    vt::Transform& held = weapon.GetTransform();
    if (points && pose) {
        if (_characterAnimator) _characterAnimator->SetBool(pose, true);
        // The model number is a zero-based index here, so 2 takes the third point. With no such
        // point the weapon keeps its present parent.
        if (modelNum >= 0 && static_cast<size_t>(modelNum) < points->size())
            if (vt::Transform* point = (*points)[static_cast<size_t>(modelNum)].Get())
                held.SetParent(point, false);
    }
    // With its local values reset, the weapon sits exactly where its parent is, so the hold is
    // adjusted by moving the authored point, not the weapon.
    held.SetLocalPosition({0, 0, 0});
    held.SetLocalEulerAngles({0, 0, 0});
    held.SetLocalScale({1, 1, 1});
}

}  // namespace game
