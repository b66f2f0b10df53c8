/*
 * Opens and closes the settings window and switches sound, vibration and blood colour. Start
 * records the window's home, from which ShowSettings and HideSettings work out their slides.
 * Button presses pass through AcceptPress, which shares one time guard among them, and each switch
 * updates its picture, the stored value and the value in GlobalGameManager together. Closing
 * brings back the hub's settings button at once but returns the hub state to Home only after the
 * slide, through ChangeStateToHome.
 */
#include "game/hub/settings_ui.h"

#include "game/hub/hub_controller.h"
#include "game/hub/hub_ui.h"
#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/storage/int_store.h"
#include "platform/storage/save_stores.h"
#include "platform/ui/image.h"

namespace game {

// ChangeStateToHome has to keep this name, as HideSettings passes it to Invoke as a string.
VT_REFLECT(SettingsUI) {
    type.Field("_settingBackground", &SettingsUI::_settingBackground)
        .Field("_settingWindow", &SettingsUI::_settingWindow)
        .Field("_soundButton", &SettingsUI::_soundButton)
        .Field("_soundImage", &SettingsUI::_soundImage)
        .Field("_soundOn", &SettingsUI::_soundOn)
        .Field("_soundOff", &SettingsUI::_soundOff)
        .Field("_vibrateButton", &SettingsUI::_vibrateButton)
        .Field("_vibrateImage", &SettingsUI::_vibrateImage)
        .Field("_vibrateOn", &SettingsUI::_vibrateOn)
        .Field("_vibrateOff", &SettingsUI::_vibrateOff)
        .Field("_bloodButton", &SettingsUI::_bloodButton)
        .Field("_bloodButtonImage", &SettingsUI::_bloodButtonImage)
        .Field("_redBloodButton", &SettingsUI::_redBloodButton)
        .Field("_greenBloodButton", &SettingsUI::_greenBloodButton)
        .Field("_closeSettingsButton", &SettingsUI::_closeSettingsButton)
        .Method("ShowSettings", &SettingsUI::ShowSettings)
        .Method("SoundButtonClick", &SettingsUI::SoundButtonClick)
        .Method("VibrateButtonClick", &SettingsUI::VibrateButtonClick)
        .Method("BloodButtonClick", &SettingsUI::BloodButtonClick)
        .Method("CloseButtonClick", &SettingsUI::CloseButtonClick)
        .Method("HideSettings", &SettingsUI::HideSettings)
        .Method("ChangeStateToHome", &SettingsUI::ChangeStateToHome);
}

namespace {

constexpr vt::Vec3 DOWN{0, -SettingsUI::HIDE_UI_DISTANCE, 0};
constexpr float BACKGROUND_ALPHA = 0.6f;
constexpr float CLOSE_TIME = 0.25f;
// Runs 0.025 s past CLOSE_TIME, so the background and the window are switched off after their
// closing motion has ended.
constexpr float CLOSED_DELAY = 0.275f;
constexpr float POP_TIME = 0.3f;

void Show(const vt::Ref<vt::Image>& image, const vt::Ref<vt::Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace

void SettingsUI::Start() {
    // Has to run before the first ShowSettings, which moves the window away from this position.
    if (_settingWindow) _settingWindowPos = _settingWindow->LocalPosition();
}

void SettingsUI::ShowSettings() {
    if (_settingBackground) {
        // The colour is cleared before the image is enabled, so the dimming does not flash at its
        // old strength before the fade to 0.6 begins.
        _settingBackground->color = vt::Color{0, 0, 0, 0};
        _settingBackground->SetEnabled(true);
        StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_settingBackground, 0, BACKGROUND_ALPHA,
                                                              HIDE_UI_TIMER, 0));
    }
    // The pictures are set on each opening from the current values, so they also follow changes
    // made elsewhere. Without a manager they keep what they last showed.
    if (const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld())) {
        Show(_soundImage, ggm->Sound ? _soundOn : _soundOff);
        Show(_vibrateImage, ggm->Vibrate ? _vibrateOn : _vibrateOff);
        Show(_bloodButtonImage, ggm->progressData.IsGreenBlood ? _greenBloodButton : _redBloodButton);
    }
    if (_settingWindow) {
        _settingWindow->GetGameObject().SetActive(true);
        // The window is placed below its home each time, so the slide in does not depend on where
        // an earlier close left it.
        _settingWindow->SetLocalPosition(_settingWindowPos + DOWN);
        StartRoutine(
            QuarnLibrary::LocalSmoothMovementPoping(*_settingWindow, _settingWindowPos, HIDE_UI_TIMER));
    }
}

bool SettingsUI::AcceptPress(const vt::Ref<vt::Transform>& button) {
    const float now = static_cast<float>(GetWorld().Time());
    // One timestamp serves all the buttons, so a press on sound also holds off vibration, blood
    // and close for the guard time. A press exactly at the limit is still refused, and a refused
    // press does not extend the wait.
    if (now - _lastButtonClickTime <= BUTTON_GUARD_TIME) return false;
    _lastButtonClickTime = now;
    if (button) StartRoutine(QuarnLibrary::PopScale(*button, POP_TIME, false));
    HubController::ClickFeedback(GetWorld());
    return true;
}

void SettingsUI::SoundButtonClick() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // The manager is tested first, so a press that could change nothing does not use up the guard
    // or play feedback.
    if (!ggm || !AcceptPress(_soundButton)) return;
    // The picture and the stored number are both the opposite of the old value, so the flip has to
    // come last. With sound on, this shows the off picture, stores 0 and then sets Sound to false;
    // flipping first would show and store the old setting.
    Show(_soundImage, ggm->Sound ? _soundOff : _soundOn);
    GetWorld().System<vt::SaveStores>().Ints().SetInt("Sound", ggm->Sound ? 0 : 1);
    ggm->Sound = !ggm->Sound;
}

void SettingsUI::VibrateButtonClick() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm || !AcceptPress(_vibrateButton)) return;
    // The same order as for sound: picture and stored number are taken from the old value before
    // it is flipped.
    Show(_vibrateImage, ggm->Vibrate ? _vibrateOff : _vibrateOn);
    GetWorld().System<vt::SaveStores>().Ints().SetInt("Vibrate", ggm->Vibrate ? 0 : 1);
    ggm->Vibrate = !ggm->Vibrate;
}

void SettingsUI::BloodButtonClick() {
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm || !AcceptPress(_bloodButton)) return;
    // A reference into the progress data, so the flip below changes the record itself and has to
    // precede the save. Unlike sound and vibration, this choice is kept with the player's progress
    // and not in the integer store.
    bool& green = ggm->progressData.IsGreenBlood;
    Show(_bloodButtonImage, green ? _redBloodButton : _greenBloodButton);
    green = !green;
    ggm->SaveProgressData();
}

void SettingsUI::CloseButtonClick() {
    // The guard also covers closing, so a quick double press starts one closing slide and not two.
    if (AcceptPress(_closeSettingsButton)) HideSettings();
}

void SettingsUI::HideSettings() {
    if (HubUI* hub = HubUI::Instance(GetWorld())) hub->ShowSettingButton();
    if (_settingBackground) {
        StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_settingBackground, BACKGROUND_ALPHA, 0,
                                                              CLOSE_TIME, 0));
        StartRoutine(QuarnLibrary::DisableImage(*_settingBackground, CLOSED_DELAY));
    }
    if (_settingWindow) {
        StartRoutine(
            QuarnLibrary::LocalSmoothMovementPoping(*_settingWindow, _settingWindowPos + DOWN, CLOSE_TIME));
        StartRoutine(QuarnLibrary::Deactivate(_settingWindow->GetGameObject(), CLOSED_DELAY));
    }
    // Until this fires the state is still Settings, so the settings button that has just returned
    // ignores presses while the window is sliding out.
    Invoke("ChangeStateToHome", CLOSE_TIME);
}

void SettingsUI::ChangeStateToHome() {
    if (HubController* hub = HubController::Instance(GetWorld())) hub->State = HubStates::Home;
}

}  // namespace game
