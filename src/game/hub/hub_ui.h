#pragma once
// The hub's screen layer outside the weapon and character panels: the play button that leaves for the
// next level (once), the player level and money panels with their counters, the navigation buttons, the
// settings button, the lock panel, the starter pack offer button, the ad-not-ready notice, the version
// label and a black fade. Hidden parts wait HIDE_UI_DISTANCE from their home positions; a new show or
// hide of a part replaces its last motion and pending switch-off, so a quick show after a hide stays.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace vt {
class Image;
class Text;
struct SceneLoad;
}  // namespace vt

namespace game {

class HubController;

class SettingsUI;

class HubUI : public vt::Component {
    VT_TYPE(HubUI, vt::Component)

public:
    bool _enableBlackout = true;
    vt::Ref<vt::Image> _blackOut;
    vt::Ref<vt::Transform> _playerProgressPanel;
    vt::Ref<vt::Image> _playerProgressFiller;
    vt::Ref<vt::Text> _playerLevelText, _buildVersionText;
    vt::Ref<vt::Transform> _offerButton, _adNotReadyPanel, _settingsButton;
    vt::Ref<SettingsUI> _settings;
    vt::Ref<vt::Transform> _levelLockPanel;
    vt::Ref<vt::Text> _levelLockText;
    // The change label carries a text.
    vt::Ref<vt::Transform> _moneyPanel, _changeMoneyText;
    // Always a whole number: the counter starts from the number shown.
    vt::Ref<vt::Text> _moneyText;
    vt::Ref<vt::Transform> _playButton, _playButtonIcon, _playButtonText;
    vt::Ref<vt::Transform> _navigationButtonsPanel, _navigationBackButton, _navigationHomeButton;

    // Set by the first play press; the hub then ignores further presses and taps on the character.
    bool IsPlayButtonClicked = false;
    std::shared_ptr<vt::SceneLoad> asyncOperation;

    static constexpr float HIDE_UI_DISTANCE = 2000;
    static constexpr float HIDE_UI_TIMER = 0.5f;
    static constexpr float LOAD_SCENE_DELAY = 0.5f;
    static constexpr int32_t EXTRA_MONEY = 10000;

    static HubUI* Instance(const vt::World& world) { return world.Instance<HubUI>(); }

    void PlayButtonClick();
    void BackButtonClick();
    void GoToHubButtonClick();
    void ReturnToHub();
    void SettingButtonClick();
    void FirstOfferButtonClick();
    void ShowPlayButton();
    void HidePlayButton();
    void ShowNavigationButtons();
    void HideNavigationButtons();
    void ShowSettingButton();
    void HideSettingButton();
    void ShowLevelProgress();
    void HideLevelProgress();
    void ShowMoneyPanel();
    void HideMoneyPanel();
    // Shows Money; with the animation the label counts from the number shown and the change floats away.
    void UpdateMoney(bool isAnimation);
    // "LVL. " + level + " TO UNLOCK".
    void ShowLockPanel(int32_t level);
    void HideLockPanel();
    // Only move the button: it stays active off screen.
    void ShowFirstOfferButton();
    void HideFirstOfferButton();
    // The notice stays 2 s after the last call.
    void ShowAdNotReady();
    void ShowBlackOut();
    void HideBlackOut();
    // Adds 10000 to Money and animates the counter; saves nothing.
    void ExtraMoney();
    // Lets the loaded level scene activate.
    void LoadScene();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void GiveDisplayedWeaponToCharacter(const HubController& hub);
    // The parts that show and hide; each keeps its last motion and switch-off.
    enum Part { PLAY, SETTINGS, NAVIGATION, LEVEL, MONEY, LOCK, OFFER, PART_COUNT };
    // Moves the part to home + offset (popping or sliding) and, when switchOffDelay ≥ 0, deactivates it
    // then; a show (zero offset) activates it unless `keepActive`.
    void MovePart(Part part, vt::Vec3 offset, bool popping, float time, float switchOffDelay = -1,
                  bool keepActive = false);
    vt::Transform* PartTransform(Part part) const;
    vt::Vec3& PartHome(Part part);
    void SetLevelTexts();
    void PopButton(const vt::Ref<vt::Transform>& button);

    static constexpr vt::Vec3 RIGHT{HIDE_UI_DISTANCE, 0, 0};
    static constexpr float BUTTON_POP_TIME = 0.3f;

    vt::RoutineHandle _adNotReadyShowCoroutine, _adNotReadyHideCoroutine;
    vt::RoutineHandle _motions[PART_COUNT], _switchOffs[PART_COUNT];
    vt::Vec3 _adNotReadyPanelPos, _playButtonPos, _playerProgressPanelPos, _navigationButtonsPanelPos,
        _changeMoneyTextPos, _moneyPanelPos, _settingsButtonPos, _levelLockPanelPos, _offerButtonPos;
};

}  // namespace game
