#pragma once
// The screen panels of the hub's weapon views: category and model names, the four parameter bars, the
// buy, upgrade, favourite and customise buttons, the swipe area that changes model and category, and the
// drag area that turns the model in Customize. It keeps no game state: HubController decides and tells
// it what to show.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/weapons/weapon_type.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace vt {
struct PointerEvent;
class Image;
class Text;
}  // namespace vt

namespace game {

class WeaponShop : public vt::Component {
    VT_TYPE(WeaponShop, vt::Component)

public:
    using Values = std::array<float, 4>;
    enum class Swipe { None, Left, Right, Up, Down };

    bool _rightLeftIsModels = false;
    vt::Ref<vt::GameObject> _weaponControlPanel, _weaponRotatePanel;
    float _diagonalSwipePercent = 0.01f;
    vt::Ref<vt::Transform> _favouriteButton;
    vt::Ref<vt::Image> _favouriteButtonIcon;
    vt::Ref<vt::Sprite> _favouriteSprite, _unfavouriteSprite;
    vt::Ref<vt::Transform> _weaponParametersPanel;
    vt::Ref<vt::Text> _categoryName, _modelName;
    std::vector<vt::Ref<vt::Image>> _parametersBacks, _paremetersFillers;
    vt::Color _backBaseColor, _backUpColor, _backDownColor;
    vt::Ref<vt::Transform> _buyWeaponButton;
    vt::Ref<vt::Text> _weaponPriceText;
    vt::Ref<vt::Transform> _upgradeButton;
    vt::Ref<vt::GameObject> _upgradeButtonAdsMark;
    vt::Ref<vt::Text> _upgradeButtonLevelText, _upgradeButtonPriceText;
    vt::Ref<vt::Transform> _customizeButton;

    static constexpr float HIDE_UI_DISTANCE = 2000;
    static constexpr vt::Vec3 UP{0, HIDE_UI_DISTANCE, 0};
    static constexpr vt::Vec3 RIGHT{HIDE_UI_DISTANCE, 0, 0};
    static constexpr float POP_TIME = 0.2f;
    static constexpr float HIDE_UI_TIMER = 0.5f;
    static constexpr float SWIPE_INTERVAL = 0.25f;
    static constexpr float DRAG_START_TIME = 0.1f;
    static constexpr float DRAG_MIN_SQUARED = 100;  // more than 10 pixels

    static WeaponShop* Instance(const vt::World& world) { return world.Instance<WeaponShop>(); }

    void ChangeToWeaponCaterogy();
    void GoToCustomizeWindow();
    void ShowWeaponParametersPanel();
    void HideWeaponParametersPanel();
    // `oldValues` may be null when there is no animation.
    void UpdateWeaponParameters(const Values* oldValues, const Values& newValues, bool animation);
    void ShowWeaponPricePanel(float price);
    void HideWeaponPricePanel();
    void ShowUpgradeButton(int level, int price);
    void HideUpgradeButton();
    void ShowFavouriteButton(bool fav);
    void HideFavouriteButton();
    void ShowCustomizeButton();
    void HideCustomizeButton();
    void ChangeCategoryName(WeaponType type);
    void ChangeModelName(std::string name);
    std::string GetModelName() const;
    void EnableControlPanel();
    void DisableControlPanel();
    void EnableRotatePanel();
    void DisableRotatePanel();
    void ClearCoroutine(vt::RoutineHandle& routine) { StopRoutine(routine); }

    void BuyWeaponClick();
    void UpgradeWeaponButtonClick();
    void FavouriteButtonClick();
    void TapOnWeaponCategoryControlPanelDown();
    void TapOnWeaponCategoryControlPanelUp();
    void TapOnModifyRotationDown();
    void TapOnModifyRotationUp();

    // The label of a category; empty for a value outside the six.
    static std::string CategoryLabel(WeaponType type);
    // Which way a release went from its press, or None when not more than the threshold away (squared
    // pixels). An exact diagonal counts as horizontal.
    static Swipe ClassifySwipe(vt::Vec2 start, vt::Vec2 end, float minSquaredDistance);
    float MinSwipeDistance() const { return _minSwipeDistance; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowButton(const vt::Ref<vt::Transform>& button, vt::Vec3 home, vt::RoutineHandle& move);
    void HideButton(const vt::Ref<vt::Transform>& button, vt::Vec3 away, vt::RoutineHandle& move,
                    vt::RoutineHandle& activate);
    void ShowPrice(const vt::Ref<vt::Transform>& button, vt::Vec3 home, vt::RoutineHandle& move,
                   const vt::Ref<vt::Text>& label, int32_t& last, int32_t price);
    void ActOnSwipe(Swipe swipe);
    float Now() const { return static_cast<float>(GetWorld().Time()); }
    // The position of the event being handled, else the pointer's latest.
    vt::Vec2 PointerPosition() const;
    void AtEvent(const vt::PointerEvent& e, void (WeaponShop::*handler)());

    std::array<vt::RoutineHandle, 4> _parameterBackCoroutineStart, _parameterBackCoroutineFinish,
        _parameterFillerCoroutine;
    vt::RoutineHandle _favouriteButtonCoroutine, _upgradeButtonCoroutine, _upgradeButtonActivateCoroutine,
        _buyButtonCoroutine, _buyButtonActivateCoroutine, _skinButtonCoroutine, _skinButtonActivateCoroutine;
    vt::Vec3 _upgradeButtonPos, _customizeButtonPos;
    vt::Vec3 _customizeRotationStartMousePos;
    vt::Vec3 _weaponParametersPanelPos, _buyWeaponButtonPos;
    vt::Vec2 _startSwipeWeaponPanelPos;
    float _screenHeight = 0, _screenWidth = 0;
    float _modifyRotationStartTime = 0;
    float _minSwipeDistance = 0;
    float _lastChangeWeaponTime = 0;
    int32_t _lastPriceOnBuyButton = 0, _lastPriceOnUpgradeButton = 0;
    bool _isCustomizeRotation = false;
    std::optional<vt::Vec2> _eventPosition;
};

}  // namespace game
