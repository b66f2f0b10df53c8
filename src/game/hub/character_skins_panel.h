#pragma once
// The hub's character skin panel: five skins at the prices of the player record. A tapped skin is tried
// on the hub character at once; an owned one is also worn and saved at once, one not owned opens the buy
// panel, whose cancel puts back the skin tried on before.

#include <cstdint>
#include <vector>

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

class CharacterSkinsPanel : public vt::Component {
    VT_TYPE(CharacterSkinsPanel, vt::Component)

public:
    vt::Ref<vt::GameObject> _skinButtonsPanel;
    std::vector<vt::Ref<SkinButton>> _skinsButtons;  // index = skin number
    vt::Ref<vt::Image> _panelBackground;
    std::vector<vt::Ref<vt::Sprite>> _skinsSprites;
    vt::Ref<vt::Transform> _buyPanel;
    vt::Ref<vt::Transform> _buyButton;
    vt::Ref<vt::Text> _buyButtonText;
    vt::Ref<vt::Transform> _cancelButton;
    vt::Ref<vt::Image> _favouriteSkinButton;
    vt::Ref<vt::Sprite> _favouriteSprite;

    static constexpr float HIDE_UI_DISTANCE = 2000;
    static constexpr float HIDE_UI_TIMER = 0.5f;
    static constexpr float BUY_BUTTON_REST_X = -229;  // where a shake of the buy button comes to rest

    static CharacterSkinsPanel* Instance(const vt::World& world) {
        return world.Instance<CharacterSkinsPanel>();
    }

    void ShowSkinPanel();
    void HideSkinPanel();
    void ChangeCharacterSkin(int skinNum);
    void ShowBuyPanel(int skinNum, int32_t price);
    void HideBuyPanel();
    // Wears the skin tried on and saves the player record at once, so the choice survives the app closing.
    void ChooseSkinClick();
    void BuySkinButtonClick();
    void CancelBuyingButtonClick();
    void ClearCoroutine(vt::RoutineHandle& routine);

    int CurrentLookedSkin() const { return _currentLookedSkin; }

protected:
    void Awake() override;

private:
    SkinButton* Button(int skinNum) const;

    vt::RoutineHandle _buyPanelCoroutine, _buyPanelOff, _panelMotion, _rowOff, _backgroundOff;
    vt::Vec3 _buyPanelPos, _defaultPanelPos;
    int32_t _buyedPrice = 0;
    int _buyedSkinNum = 0;
    int _currentLookedSkin = 0;
    int _lastActiveSkin = 0;
};

}  // namespace game
