#pragma once
// What the finish screen and the game-over screen share: the dimmed background, the title, the balance,
// the experience bar, the reward slots, the ad-not-ready notice and the level-up window they may hand
// over to. Opening counts the rewarded experience into the player level at once (in memory); money is
// credited by the button that leaves, and the records are written only on the way out.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/room_rewards.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace vt {
class Image;
class Text;
class Transform;
struct SceneLoad;

}  // namespace vt

namespace game {

class GlobalGameManager;
class NewItemsPanel;
class NewLevelWindow;

class LevelEndScreen : public vt::Component {
    VT_TYPE(LevelEndScreen, vt::Component)

public:
    // Its enabled flag tells whether the screen is open.
    vt::Ref<vt::Image> _blackBackground;
    vt::Ref<vt::Transform> _finishHeader;
    vt::Ref<NewLevelWindow> _newLevelWindow;
    vt::Ref<NewItemsPanel> _newItemsPanel;
    vt::Ref<vt::Transform> _adNotReadyPanel, _moneyPanel;
    vt::Ref<vt::Text> _moneyPanelText;
    vt::Ref<vt::Transform> _levelProgressPanel;
    vt::Ref<vt::Text> _levelText;
    vt::Ref<vt::Image> _levelProgressFiller;
    vt::Ref<vt::Transform> _rewardsZone;
    // Four reward slots; only slot 0, the money, is used.
    std::vector<vt::Ref<vt::Transform>> _rewardPanels;
    std::vector<vt::Ref<vt::Image>> _rewardIcons;
    std::vector<vt::Ref<vt::Text>> _rewardCounters;
    // The next scene, loading in the background with its activation held back.
    std::shared_ptr<vt::SceneLoad> asyncOperation;

    static constexpr float FADE_IN_TIME = 0.3f;
    static constexpr float HIDE_TIME = 0.3f;
    static constexpr float BLACK_HIDE_TIME = 0.2f;
    static constexpr float FILL_TIME = 2;
    static constexpr float LEVEL_UP_FILL_TIME = 1;

    // The money and experience handed over when the screen opened.
    int32_t MoneyReward() const { return _moneyReward; }
    int32_t ExpReward() const { return _expReward; }

    void ShowAdNotReady();
    // After the level window's double-reward video.
    void SendLevelWindowsX2Reward();
    // Hands over from this screen to the level window (a named delayed call after a level-up).
    void ShowNewLevelWindow();

    // Starts loading `scene` in the background with activation held back; null (and an error in the log)
    // without a scene name.
    static std::shared_ptr<vt::SceneLoad> StartLoading(vt::World& world, const std::string& scene);

protected:
    void Awake() override;
    void Update() override;

    // Counting experience: fades the background to `backgroundAlpha`, pays nothing yet, raises the player
    // level, fills the bar and shows either the panels or, after `levelWindowDelay`, the level window.
    void Open(RoomRewards rewards, float backgroundAlpha, float levelWindowDelay);
    // Slides and activates the title, the experience bar, the rewards and the balance.
    void ShowCommonPanels();
    // Slides them back to their parking places.
    void HideCommonPanels();
    // The last steps of every way out of a level: the experience left inside the player level is stored
    // (unchanged without one), the next room is the first of a level, the abilities go back to their
    // defaults, and the player and progress records are saved.
    static void SaveRunEnd(GlobalGameManager& ggm, std::optional<int32_t> experienceLeft);
    // True the first time only: a second exit (the back key after the button) neither pays nor loads again.
    bool BeginLeaving();

    virtual bool IsFinishScreen() const = 0;
    // The screen's own panels and exit buttons.
    virtual void ShowPanels() = 0;
    virtual void HidePanels(bool hideBlack) = 0;
    // The platform's back key while the screen is open.
    virtual void BackKey() = 0;

    vt::Vec3 _adNotReadyPanelPos, _finishHeaderPos, _levelProgressPanelPos, _rewardsZonePos, _moneyPanelPos;
    int32_t _moneyReward = 0;
    int32_t _expReward = 0;
    int32_t _lastPlayerLevel = 1;
    // The experience left inside the player level once this screen's reward is counted.
    int32_t _expLeft = 0;

private:
    vt::RoutineHandle _adNotReadyShowCoroutine, _adNotReadyHideCoroutine;
    bool _isLeaving = false;
};

}  // namespace game
