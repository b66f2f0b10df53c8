#pragma once
// The hub's settings window: sound on or off, vibration on or off, and the colour of the enemies' blood.
// Each change is written to storage at once. Sound and vibration reach playback at the next start; the
// blood colour reaches the enemies of the next level.

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {
class Image;
}

namespace game {

class SettingsUI : public vt::Component {
    VT_TYPE(SettingsUI, vt::Component)

public:
    vt::Ref<vt::Image> _settingBackground;
    vt::Ref<vt::Transform> _settingWindow;
    vt::Ref<vt::Transform> _soundButton;
    vt::Ref<vt::Image> _soundImage;
    vt::Ref<vt::Sprite> _soundOn, _soundOff;
    vt::Ref<vt::Transform> _vibrateButton;
    vt::Ref<vt::Image> _vibrateImage;
    vt::Ref<vt::Sprite> _vibrateOn, _vibrateOff;
    vt::Ref<vt::Transform> _bloodButton;
    vt::Ref<vt::Image> _bloodButtonImage;
    vt::Ref<vt::Sprite> _redBloodButton, _greenBloodButton;
    vt::Ref<vt::Transform> _closeSettingsButton;

    static constexpr float HIDE_UI_DISTANCE = 2000;
    static constexpr float HIDE_UI_TIMER = 0.5f;
    // A button of the window acts only this long after the last accepted press.
    static constexpr float BUTTON_GUARD_TIME = 0.5f;

    void ShowSettings();
    void SoundButtonClick();
    void VibrateButtonClick();
    void BloodButtonClick();
    void CloseButtonClick();
    void HideSettings();
    void ChangeStateToHome();

protected:
    void Start() override;

private:
    // True (and the press recorded, the button popped, click feedback given) when the guard allows it.
    bool AcceptPress(const vt::Ref<vt::Transform>& button);

    vt::Vec3 _settingWindowPos;
    float _lastButtonClickTime = 0;
};

}  // namespace game
