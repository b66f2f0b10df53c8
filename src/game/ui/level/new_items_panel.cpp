/*
 * Fills the slots that show the next weapon model on offer in each category. InitItemsPanel walks
 * the weapon types, gets the category's ownership flags, unlock levels and icons from CategoryOf,
 * lets NextModel choose a model, and writes its icon and name into the slot. The three authored
 * lists run in parallel, indexed by the numeric value of WeaponType. Awake just registers the
 * instance, so the slots keep their authored look until InitItemsPanel runs.
 */
#include "game/ui/level/new_items_panel.h"

#include "game/state/global_game_manager.h"
#include "game/weapons/weapon_setting.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(NewItemsPanel) {
    type.Field("_weaponPanels", &NewItemsPanel::_weaponPanels)
        .Field("_weaponIcons", &NewItemsPanel::_weaponIcons)
        .Field("_weaponNames", &NewItemsPanel::_weaponNames);
}

namespace {

// Borrowed views into GlobalGameManager, so a Category must not outlive that object.
struct Category {
    std::span<const bool> owned;
    std::span<const int32_t> unlockLevels;
    const GlobalGameManager::SpriteList& icons;
};

Category CategoryOf(const GlobalGameManager& ggm, WeaponType type) {
    const WeaponDataClass& w = ggm.weaponData;
    switch (type) {
        case WeaponType::Pistol:
            return {w.havingPistols, w.pistolUnlockLevels, ggm.PistolIconCollection};
        case WeaponType::Shotgun:
            return {w.havingShotguns, w.shotgunUnlockLevels, ggm.ShotgunIconCollection};
        case WeaponType::Semi:
            return {w.havingUZIs, w.uziUnlockLevels, ggm.SemiIconCollection};
        case WeaponType::Auto:
            return {w.havingAutos, w.autoUnlockLevels, ggm.AutoIconCollection};
        case WeaponType::Rifle:
            return {w.havingRifles, w.rifleUnlockLevels, ggm.RifleIconCollection};
        // Leaves the switch for the return below, which also gives the function a result for a
        // value outside the enum.
        case WeaponType::Machine:
            break;
    }
    return {w.havingMachines, w.machineUnlockLevels, ggm.MachineIconCollection};
}

template <class T>
T* At(const std::vector<vt::Ref<T>>& list, size_t index) {
    // An authored list may be shorter than the number of weapon types; callers test for null.
    return index < list.size() ? list[index].Get() : nullptr;
}

}  // namespace

void NewItemsPanel::Awake() {
    GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst);
}

std::optional<size_t> NewItemsPanel::NextModel(std::span<const bool> owned,
                                               std::span<const int32_t> unlockLevels, int32_t playerLevel,
                                               bool machines) {
    size_t highest = 0;
    bool any = false;
    // Gaps are passed over: with models 0 and 2 owned the candidate is 3, not 1. For machines a
    // lone model 0 is not counted, so the candidate is max(0, 1) + 1 = 2.
    for (size_t i = machines ? 1 : 0; i < owned.size(); ++i) {
        if (owned[i]) {
            highest = i;
            any = true;
        }
    }
    const size_t candidate = machines ? std::max<size_t>(highest, 1) + 1 : (any ? highest + 1 : 0);
    // The candidate must index both arrays. Owning the last model puts it one past the end, so
    // nothing is offered.
    if (candidate >= owned.size() || candidate >= unlockLevels.size()) return std::nullopt;
    if (unlockLevels[candidate] > playerLevel) return std::nullopt;
    return candidate;
}

void NewItemsPanel::InitItemsPanel() {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    bool anyFilled = false;
    for (int index = 0; index < kWeaponTypeCount; ++index) {
        const auto type = static_cast<WeaponType>(index);
        const auto slot = static_cast<size_t>(index);
        const Category category = CategoryOf(*ggm, type);
        const std::optional<size_t> model = NextModel(
            category.owned, category.unlockLevels, ggm->playerData.PlayerLevel, type == WeaponType::Machine);
        if (vt::GameObject* panel = At(_weaponPanels, slot)) panel->SetActive(model.has_value());
        // The hidden slot keeps its old icon and name.
        if (!model) continue;
        anyFilled = true;
        // Without an authored icon or template the slot keeps what its layout shows.
        vt::Image* icon = At(_weaponIcons, slot);
        if (vt::Sprite* sprite = *model < category.icons.size() ? category.icons[*model].Get() : nullptr;
            icon && sprite)
            icon->sprite = vt::Ref<vt::Sprite>(sprite);
        const GlobalGameManager::WeaponList& templates = ggm->Templates(type);
        const Weapon* weapon = *model < templates.size() ? templates[*model].Get() : nullptr;
        vt::Text* name = At(_weaponNames, slot);
        if (name && weapon && weapon->CurrentWeaponSetting)
            name->text = weapon->CurrentWeaponSetting->WeaponName;
    }
    // With no offer in any category the whole panel goes; a later call that finds one switches it
    // back on.
    GetGameObject().SetActive(anyFilled);
}

}  // namespace game
