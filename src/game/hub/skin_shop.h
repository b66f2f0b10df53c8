#pragma once
// The character view's two screen buttons: the armour upgrade (level, price, ad mark) and the one that
// opens the character skin panel. An upgrade raises one armour part at a time, always in the order head,
// body, shoulders, hands, hips, and costs 500 for each armour level already reached.

#include <cstdint>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class Text;
}

namespace game {

class SkinShop : public vt::Component {
    VT_TYPE(SkinShop, vt::Component)

public:
    vt::Ref<vt::Transform> _openSkinShopButton;
    vt::Ref<vt::Transform> _upgradeShieldButton;
    vt::Ref<vt::GameObject> _upgradeShieldButtonAdsMark;
    vt::Ref<vt::Text> _upgradeShieldButtonLevelText;
    vt::Ref<vt::Text> _upgradeShieldButtonPriceText;

    static constexpr float HIDE_UI_DISTANCE = 2000;
    static constexpr float HIDE_UI_TIMER = 0.5f;
    static constexpr int64_t PRICE_PER_ARMOR_LEVEL = 500;
    // One upgrade is open per three armour levels already reached: above that the player level gates it.
    static constexpr int32_t ARMOR_LEVELS_PER_PLAYER_LEVEL = 3;

    static SkinShop* Instance(const vt::World& world) { return world.Instance<SkinShop>(); }

    void OpenSkinShop();
    void CloseSkinShop();
    void ShowOpenSkinShopButton();
    void HideOpenSkinShopButton();
    void ShowUpgradeShieldButton();
    void HideUpgradeShieldButton();
    void UpdateShieldUpgradePrice();
    void UpgradeShieldButtonClick();
    // One armour upgrade, paid or not; saves every record it changed at once.
    void UpgradeShield();
    void OpenSkinShopButtonClick();

    int32_t CurrentUpgradeShieldPrice() const { return _currentUpgradeShieldPrice; }

protected:
    void Awake() override;

private:
    // The armour buttons answer only in the character view (true when no hub controller is in the scene).
    bool InCharacterView() const;
    void Slide(vt::Transform* button, vt::Vec3 to, bool show, vt::RoutineHandle& motion,
               vt::RoutineHandle& off);

    vt::Vec3 _upgradeShieldButtonPos, _openSkinShopButtonPos;
    int32_t _currentUpgradeShieldPrice = 0;
    vt::RoutineHandle _upgradeMotion, _upgradeOff, _openMotion, _openOff;
};

}  // namespace game
