#pragma once
// The window that announces a new player level between opening a finish or game-over screen and its
// panels: it pays the money of every level gained (twice through a rewarded video), then hands back to
// the screen that opened it. The reward is credited in memory; the screen's exit saves it.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace vt {
class Image;
class Text;
class Transform;
}  // namespace vt

namespace game {

class NewLevelWindow : public vt::Component {
    VT_TYPE(NewLevelWindow, vt::Component)

public:
    vt::Ref<vt::Image> _blackBackground;
    vt::Ref<vt::Transform> _reachTransform, _levelGlowTransform, _levelTransform, _rewardPanel,
        _adNotReadyPanel;
    vt::Ref<vt::Text> _youveReachedText, _levelText, _rewardMoneyText;
    vt::Ref<vt::Transform> _getButton, _getRVButton;
    vt::Ref<vt::Text> _x2RewardText;
    vt::Ref<vt::Transform> _moneyPanel;
    vt::Ref<vt::Text> _moneyPanelText;

    static constexpr float BACKGROUND_ALPHA = 0.8f;
    // Presses closer together than this are ignored.
    static constexpr float BUTTON_GUARD_TIME = 0.5f;

    // The money this window pays.
    int32_t MoneyReward() const { return _moneyReward; }

    void ShowNewLevelWindow(int32_t lastLevel, int32_t newLevel, bool isFinish);

    // Buttons.
    void GetButtonClick();
    void GetRVButtonClick();
    // After the double-reward video.
    void GetX2Reward();
    void ShowAdNotReady();

protected:
    void Awake() override;

private:
    // False for a press too soon after the last accepted one.
    bool AcceptPress();
    // Hides the window and shows the panels of the screen that opened it.
    void ExitLevelWindow();

    vt::RoutineHandle _adNotReadyShowCoroutine, _adNotReadyHideCoroutine;
    vt::Vec3 _adNotReadyPanelPos, _reachTransformPos, _levelGlowPos, _levelTransformPos, _rewardPanelPos,
        _getButtonPos, _getRVButtonPos, _moneyPanelPos;
    float _lastButtonClickTime = 0;
    int32_t _moneyReward = 0;
    bool _isFinish = false;
};

}  // namespace game
