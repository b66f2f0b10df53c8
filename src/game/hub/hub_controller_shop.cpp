// The hub controller's prices, locks and purchases: money is paid in 64-bit integers and never goes below 0.

#include "game/hub/hub_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/hub/hub_ui.h"
#include "game/hub/weapon_shop.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/state/truncate_to_int32.h"
#include "game/weapons/weapon.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/particle_effect.h"

namespace game {

namespace {

constexpr int32_t INT32_MAX_VALUE = std::numeric_limits<int32_t>::max();

// Adds in 64 bits and clamps to 0 through the int32 maximum, so 50 and -80 give 0, and a level at
// the maximum stays there when raised by 1.
int32_t SaturatedSum(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, 0, INT32_MAX_VALUE));
}

}  // namespace

// --- formulas ---

float HubController::UpgradePriceValue(float weaponPrice, int upgradeLevel) {
    // The level is converted before 1 is added, so the largest int cannot overflow. A price of
    // 10000 at upgradeLevel 1 gives 4.0143 * 2^3.3201, about 40.09.
    return (weaponPrice * 0.0004f + 0.0143f) * std::pow(static_cast<float>(upgradeLevel) + 1, 3.3201f);
}

int32_t HubController::UpgradePrice(float weaponPrice, int upgradeLevel) {
    const float v = UpgradePriceValue(weaponPrice, upgradeLevel);
    if (!(v > 0)) return 0;  // a free model (or NaN) costs nothing to upgrade
    const int64_t tens = TruncateToInt32(v / 10);
    // Dropping the last digit turns 40.09 into 4 tens, so 40. The product is formed in 64 bits and
    // capped at 2147483640, the largest multiple of ten an int32 holds.
    return static_cast<int32_t>(std::min<int64_t>(tens * 10, INT32_MAX_VALUE / 10 * 10));
}

bool HubController::IsLocked(int32_t playerLevel, int32_t unlockLevel, bool owned, int32_t level) {
    if (playerLevel < unlockLevel) return true;
    // The integer division raises the demand once per four upgrades: with unlock level 3 and
    // weapon level 9, 9 / 4 = 2, so player level 4 is locked and 5 is not.
    return owned && static_cast<int64_t>(playerLevel) < static_cast<int64_t>(unlockLevel) + level / 4;
}

int32_t HubController::WrapModel(int32_t model, int direction, int32_t count) {
    if (count <= 0) return 0;
    // Widened so the sum cannot overflow. A step past either end lands on the opposite end however
    // long it is.
    const int64_t next = static_cast<int64_t>(model) + direction;
    if (next < 0) return count - 1;
    if (next >= count) return 0;
    return static_cast<int32_t>(next);
}

WeaponType HubController::StepCategory(WeaponType type, int direction) {
    // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from turning
    // negative: with six categories, 0 goes to (0 + 5) % 6 = 5.
    const int step = direction >= 0 ? 1 : kWeaponTypeCount - 1;
    return static_cast<WeaponType>((static_cast<int>(type) + step) % kWeaponTypeCount);
}

bool HubController::AddsDetail(int32_t level) {
    return level % Weapon::LEVELS_PER_ATTACHMENT == 0;
}

// --- money and records ---

float HubController::GetCurrentWeaponPrice() const {
    CategoryRecords r = Records();
    // A missing record reads as price 0, so callers that charge money must check validity
    // themselves.
    return r.Valid(_currentWeaponModel) ? r.prices[static_cast<size_t>(_currentWeaponModel)] : 0;
}

// Not a plain query: it overwrites _currentUpgradePrice, the amount that the affordability check
// and the upgrade payment use. Call it for the displayed model's next level, or another price will
// be charged.
int32_t HubController::GetUpgradePrice(float weaponPrice, int upgradeLevel) {
    vt::Log::Debug("Call upgrade weapon price " + std::to_string(weaponPrice) + ", level " +
                   std::to_string(upgradeLevel));
    vt::Log::Debug("Upgrade price " + std::to_string(UpgradePriceValue(weaponPrice, upgradeLevel)));
    _currentUpgradePrice = UpgradePrice(weaponPrice, upgradeLevel);
    return _currentUpgradePrice;
}

bool HubController::IsEnoughMoneyToNextUpgrade() const {
    const GlobalGameManager* ggm = Manager();
    return ggm && ggm->playerData.Money >= _currentUpgradePrice;
}

std::string HubController::CategoryName() const {
    const vt::EnumNames::Value* name =
        VtEnumNames(CurrentWeaponCategory).Find(static_cast<int64_t>(CurrentWeaponCategory));
    return name ? std::string(name->name) : std::string();
}

bool HubController::BuyCurrentWeapon() {
    GlobalGameManager* ggm = Manager();
    CategoryRecords r = Records();
    if (!ggm || !r.Valid(_currentWeaponModel)) return false;
    const float price = GetCurrentWeaponPrice();
    // Refuses a price the balance does not cover, and a price that is not a number.
    if (!(price <= static_cast<float>(ggm->playerData.Money))) return false;
    // The test above compares in floats, which round large balances: 16777219 becomes 16777220 and
    // covers a price of 16777220. The clamp then leaves 0 instead of -1. A fraction in the price
    // is dropped, so 99.9 takes 99.
    ggm->playerData.Money =
        SaturatedSum(ggm->playerData.Money, -static_cast<int64_t>(TruncateToInt32(price)));
    if (HubUI* menus = HubUI::Instance(GetWorld())) menus->UpdateMoney(true);
    if (vt::ParticleEffect* particle = _buyParticle.Get()) particle->Play();
    BuySound();
    const auto m = static_cast<size_t>(_currentWeaponModel);
    r.owned[m] = true;
    // Sets up the first upgrade's price for the weapon just bought, so the upgrade button works
    // without another stand update.
    const int32_t price32 = GetUpgradePrice(price, r.levels[m] + 1);
    WeaponShop* shop = WeaponShop::Instance(GetWorld());
    if (shop) shop->ShowUpgradeButton(r.levels[m], price32);
    ggm->SavePlayerData();
    ggm->SaveWeaponData();
    if (shop) {
        shop->HideWeaponPricePanel();
        shop->ShowFavouriteButton(false);
    }
    if (SDK* sdk = SDK::Instance(GetWorld()))
        sdk->BuyWeaponEvent(CategoryName(), shop ? shop->GetModelName() : "");
    return true;
}

// Pays for one upgrade from the balance or, once TutorialHubPassed2 is set, tries a rewarded video
// instead. True therefore means either that payment was taken or that a video was started, in
// which case neither money nor level has changed here.
bool HubController::UpgradeCurrentWeapon() {
    vt::Log::Debug("public bool UpgradeCurrentWeapon()");
    GlobalGameManager* ggm = Manager();
    if (!ggm) return false;
    if (ggm->playerData.Money < _currentUpgradePrice) {
        if (ggm->playerData.TutorialHubPassed2) {
            if (SDK* sdk = SDK::Instance(GetWorld());
                sdk && sdk->TryToShowRewardedVideo(RewardedTypes::UpgradeWeapon))
                return true;
            if (HubUI* menus = HubUI::Instance(GetWorld())) menus->ShowAdNotReady();
        }
        return false;
    }
    // Must come before UpgradeWeapon, which replaces _currentUpgradePrice with the price of the
    // following level.
    ggm->playerData.Money = SaturatedSum(ggm->playerData.Money, -static_cast<int64_t>(_currentUpgradePrice));
    if (HubUI* menus = HubUI::Instance(GetWorld())) menus->UpdateMoney(true);
    UpgradeWeapon();
    return true;
}

// Raises the displayed weapon by one level and saves. It takes no money, so the caller has to have
// settled the cost.
void HubController::UpgradeWeapon() {
    GlobalGameManager* ggm = Manager();
    CategoryRecords r = Records();
    if (!ggm || !r.Valid(_currentWeaponModel)) return;
    UpgradeWeaponSound();
    // Read before the new settings are applied, so the shop can compare the old values with the
    // new.
    const std::array<float, 4> old = GetWeaponParameters();
    const auto m = static_cast<size_t>(_currentWeaponModel);
    const int32_t level = SaturatedSum(r.levels[m], 1);
    r.levels[m] = level;
    vt::ParticleEffect* particle =
        AddsDetail(level) ? _upgradeNewDetailParticle.Get() : _upgradeParticle.Get();
    if (particle) particle->Play();
    const int32_t nextPrice = GetUpgradePrice(r.prices[m], SaturatedSum(level, 1));
    WeaponShop* shop = WeaponShop::Instance(GetWorld());
    if (shop) shop->ShowUpgradeButton(level, nextPrice);
    // The settings must be updated before GetWeaponParameters below, which reads them for the new
    // values.
    if (Weapon* weapon = CurrentWeaponSetting.Get()) weapon->UpdateWeaponSettings(level);
    vt::GameObject* current = CurrentWeapon.Get();
    if (Weapon* weapon = current ? current->GetComponent<Weapon>() : nullptr)
        weapon->UpdateWeaponLook(level, r.skins[m]);
    if (shop) shop->UpdateWeaponParameters(&old, GetWeaponParameters(), true);
    // Quick repeated upgrades would otherwise run two scale routines on the same model at once.
    StopRoutine(_upgradeWeaponScaleCoroutine);
    if (current)
        _upgradeWeaponScaleCoroutine =
            StartRoutine(QuarnLibrary::PopScale(current->GetTransform(), POP_TIME, true));
    ggm->SavePlayerData();
    ggm->SaveWeaponData();
    if (SDK* sdk = SDK::Instance(GetWorld()))
        sdk->UpgradeWeaponEvent(CategoryName(), shop ? shop->GetModelName() : "", level);
}

}  // namespace game
