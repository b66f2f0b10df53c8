#pragma once
// The hub's weapon skin panel in the customise view: six skins for the weapon model on show, skin 0 free
// and always owned, the others at half the model's price each. A tapped skin is painted on the model at
// once; an owned one is also worn and saved, one not owned opens the buy panel, whose cancel puts back the
// skin tried on before.

#include <array>
#include <cstdint>
#include <vector>

#include "game/weapons/weapon_type.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class Image;
class Text;
}  // namespace vt

namespace game {

class SkinButton;
class Weapon;

class SkinsPanel : public vt::Component {
    VT_TYPE(SkinsPanel, vt::Component)

public:
    static constexpr int SKIN_COUNT = 6;

    std::vector<vt::Ref<SkinButton>> _skinsButtons;  // index = skin index
    vt::Ref<vt::Image> _panelBackground;
    vt::Ref<vt::Transform> _buyPanel;
    vt::Ref<vt::Transform> _buyButton;
    vt::Ref<vt::Text> _buyButtonText;
    vt::Ref<vt::Transform> _cancelButton;
    vt::Ref<vt::GameObject> _skinsButtonsPanel;
    std::vector<vt::Ref<vt::Sprite>> _weaponSkinsCollection;

    static constexpr float HIDE_UI_DISTANCE = 2000;
    static constexpr float HIDE_UI_TIMER = 0.5f;

    static SkinsPanel* Instance(const vt::World& world) { return world.Instance<SkinsPanel>(); }

    void ShowSkinPanel(Weapon& weapon, WeaponType type, int model);
    void HideSkinPanel();
    void ChangeWeaponSkin(int skinNum);
    void ShowBuyPanel(int skinNum, int32_t price);
    void HideBuyPanel();
    void ChooseSkinClick();
    void FillHavingArray(int32_t code);
    void BuySkinButtonClick();
    void CancelBuyingButtonClick();
    void ClearCoroutine(vt::RoutineHandle& routine);

    int CurrentLookedSkin() const { return _currentLookedSkin; }
    const std::array<bool, SKIN_COUNT>& HavingArray() const { return _havingArray; }

protected:
    void Awake() override;

private:
    SkinButton* Button(int skinNum) const;
    // The shown model's worn skin and having code in the weapon record, or null.
    int32_t* WornSkin() const;
    int32_t* HavingCode() const;

    vt::RoutineHandle _buyPanelCoroutine, _buyPanelOff, _panelMotion, _rowOff, _backgroundOff;
    vt::Vec3 _buyPanelPos, _currentPos;
    vt::Ref<Weapon> _currentWeapon;
    WeaponType _currentType = WeaponType::Pistol;
    int32_t _currentWeaponModelNum = 0;
    int32_t _havingCode = 0;
    int32_t _buyedPrice = 0;
    int32_t _buyedSkinNum = 0;
    int32_t _currentLookedSkin = 0;
    int32_t _lastActiveSkin = 0;
    std::array<bool, SKIN_COUNT> _havingArray{};
};

}  // namespace game
