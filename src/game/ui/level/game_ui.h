#pragma once
// The heads-up display of every game scene: magazine counter, reload ring and timer with the double-tap
// reload area, the accuracy circle over the target, the weapon panel, the room progress bar, the level
// panel, the pause button, the shield and health flashes, the loading black-out with its hint and bar,
// and the ad-not-ready notice. It decides nothing about play: the room controller and the player systems
// call it, and it calls back only for the pause button, the back key, losing focus and the reload area.
//
// Sliding panels are recorded at their authored place when the display wakes, parked off screen (1000
// right: weapon and magazine panels; 1000 up: pause button and level panel; 2000 down: the notice) and
// slid between the two. Every motion runs on this component.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/game_state.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {
class Button;
class Image;
class Random;
class Text;
}  // namespace vt

namespace game {

class PauseScreen;
class Weapon;

class GameUI : public vt::Component {
    VT_TYPE(GameUI, vt::Component)

public:
    vt::Ref<vt::Transform> _accuracyCircle;
    // Its alpha shows or hides the circle.
    vt::Ref<vt::Image> _accuracyCircleImage;
    vt::Ref<vt::Transform> _magazinePanel;
    vt::Ref<vt::Transform> _adNotReadyPanel;
    // Rounds left and magazine size, or the reload countdown.
    vt::Ref<vt::Text> _magazineCounter;
    vt::Ref<vt::Transform> _levelPanel;
    vt::Ref<vt::Text> _levelText;
    vt::Ref<vt::Text> _buildVersionText;
    vt::Ref<vt::Button> _pauseButton;
    vt::Ref<vt::Transform> _weaponPanel;
    vt::Ref<vt::Image> _weaponPanelImage;
    vt::Ref<vt::Text> _weaponPanelName;
    // The reload indicator: the draining ring and the timer.
    vt::Ref<vt::Transform> _reloadingPanel;
    vt::Ref<vt::Image> _reloadingIcon;
    vt::Ref<vt::Text> _reloadingTimerText;
    // The highlight that invites the player to reload.
    vt::Ref<vt::GameObject> _magazineOutlineHelper;
    vt::Ref<vt::Image> _shieldDamage, _healthDamage;
    vt::Ref<vt::Transform> _progressBarPanel;
    vt::Ref<vt::Text> _locationText;
    vt::Ref<vt::Image> _progressBarFiller;
    // One icon per room, in room order.
    std::vector<vt::Ref<vt::Image>> _progressBarIcons;
    vt::Ref<vt::Sprite> _progressIconComplete, _progressIconActive;
    bool _enableBlackout = false;
    vt::Ref<vt::Image> _blackOut;
    vt::Ref<vt::Text> _hintsText;
    vt::Ref<vt::Transform> _loadingBarPanel;
    vt::Ref<vt::Image> _loadingBarFiller;
    vt::Ref<PauseScreen> _pauseScreen;

    // The hints on the black-out: the first 22 rooms of the game each have their own, later rooms a
    // random one.
    static constexpr std::array<std::string_view, 22> _hintsTextArray = {
        "Collect money and experience from defeated enemies",
        "Don't forget to reload your weapon when you've finished attacking.",
        "You can change weapons at the start of any level",
        "Attack from the back so that the enemy doesn't have time to react",
        "Observe the behavior of enemies to take them by surprise",
        "Buy new weapons in the shop",
        "Each weapon category has different models",
        "Semi autos are fast and not strong, try to shoot point-blank",
        "Use rifles from a distance so that the enemy cannot immediately return fire",
        "Mark a weapon as Favorite so it will be offered to you in combat",
        "Pistols are good at the initial levels until you get a more powerful weapon",
        "Purchased weapons can be marked as favorites in order to use them in the game",
        "Buy new weapons to use in combat",
        "Upgrade weapons in the shop",
        "Shotguns are deadly at close range but take a long time to reload",
        "Restore armor and health at the start of any level",
        "Upgrade your armor slots in the shop",
        "Change the skins of your weapons in the shop",
        "Assault rifles are best used at medium range",
        "Change the skin of the player in the shop",
        "Machine guns are the most powerful weapons",
        "Gain experience levels to unlock new weapons",
    };

    static constexpr float SLIDE_OFFSET = 1000;
    static constexpr float AD_NOT_READY_OFFSET = 2000;
    // Two releases closer than this, each after a press shorter than this, ask for a reload.
    static constexpr float DOUBLE_TAP_TIME = 2;

    static GameUI* Instance(const vt::World& world) { return world.Instance<GameUI>(); }

    // The black-out's hint for a room: none outside regular levels; room h = Room + Level × 5 − 1 of the
    // game has hint h while there is one, any later room (or one before the first) a random one.
    static std::string_view HintFor(GameState state, int32_t level, int32_t room, vt::Random& rng);

    void ShowLevelPanel(float showTime);
    void HideLevelPanel(float hideTime);
    // The button becomes pressable only once it has arrived.
    void ShowPauseButton(float showTime);
    void HidePauseButton(float hideTime);
    // A flash up to alpha 0.7 and back in 0.4 s; a new hit restarts it.
    void ShieldDamageEffect();
    void HealthDamageEffect();
    void ShowAccuracyCircle();
    // `pos` is the target's screen point in pixels; the circle's size follows the player's accuracy.
    void UpdateAccuracyCircle(vt::Vec3 pos, float accuracy);
    void HideAccuracyCircle();
    void ShowMagazinePanel();
    // "current/total".
    void UpdateMagazinePanel(int32_t current, int32_t total);
    void HideMagazinePanel();
    void ShowReloadHelper();
    void HideReloadHelper();
    // The ring drains and both texts count down over `time`; the indicator is gone when it ends.
    void StartReloading(float time);
    // Hides the indicator and the helper; motions already started keep running.
    void StopReloading();
    // The reload area: two short taps less than 2 s apart ask the shooting system for a reload.
    void ReloadPanelDown();
    void ReloadPanelUp();
    // Fades the screen to black in 0.4 s (when this scene uses the black-out).
    void ShowBlackOut();
    // The pause button, the back key and losing focus: pauses unless a pause is in effect, then opens
    // the pause screen.
    void PauseButtonClick();
    void ContinueAfterPauseButtonClick();
    // For testing: the room again, with the weapon it started with.
    void TestRestartButton();
    // Cleared rooms, the current room and the level number.
    void UpdateProgressBar();
    // The weapon's picture (when its category's collection has one for the model) and name slide in.
    void ShowWeaponPanel(const Weapon& weapon);
    void HideWeaponPanel();
    // The notice slides in and leaves 2 s after the last call.
    void ShowAdNotReady();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    static constexpr vt::Vec3 SLIDE_RIGHT{SLIDE_OFFSET, 0, 0};
    static constexpr vt::Vec3 SLIDE_UP{0, SLIDE_OFFSET, 0};
    static constexpr vt::Vec3 AD_NOT_READY_DOWN{0, AD_NOT_READY_OFFSET, 0};

    void StartBlackOut(GameState state);
    void Slide(const vt::Ref<vt::Transform>& panel, vt::Vec3 to, float time);
    void SlideLinear(const vt::Ref<vt::Transform>& panel, vt::Vec3 to);
    void DamageFlash(const vt::Ref<vt::Image>& flash, vt::RoutineHandle& routine);
    GameState State() const;

    vt::RoutineHandle _adNotReadyShowCoroutine, _adNotReadyHideCoroutine;
    vt::Vec3 _adNotReadyPanelPos;
    vt::Vec3 _accuracyCircleDelta;
    vt::Vec3 _reloadingPanelScale = vt::Vec3::One();
    vt::Vec3 _weaponPanelPos, _magazinePanelPos;
    vt::Vec3 _vectorOne = vt::Vec3::One();
    vt::Vec3 _pauseButtonPos, _levelPanelPos;
    vt::RoutineHandle _shieldDamageCoroutine, _healthDamageCoroutine;
    std::array<vt::Ref<vt::Text>, 2> _reloadingBars;
    float _firstTapTime = 10000, _secondTapTime = 0, _firstTapLong = 10000, _secondTapLong = 0;
};

}  // namespace game
