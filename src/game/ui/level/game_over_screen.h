#pragma once
// The screen that opens when the player dies: counts the run's experience (handing over to the level-up
// window first when a level is gained) and offers a revive through a rewarded video, a restart of the
// room and the way back to the hub. Nothing is paid on a revive; both other exits pay the run's money.

#include <cstdint>
#include <memory>
#include <optional>

#include "game/ui/level/level_end_screen.h"

namespace game {

class GameOverScreen : public LevelEndScreen {
    VT_TYPE(GameOverScreen, LevelEndScreen)

public:
    vt::Ref<vt::Transform> _continueButton, _restartButton, _hubButton;

    static constexpr float BACKGROUND_ALPHA = 0.6f;
    static constexpr float LEVEL_WINDOW_DELAY = 0.3f;
    static constexpr float LOAD_SCENE_DELAY = 0.5f;

    // Registered unless a live one already is.
    static GameOverScreen* Instance(const vt::World& world) { return world.Instance<GameOverScreen>(); }

    // Saving the run before leaving a room for good: the weapon carried into the room is the one to carry
    // next, `moneyReward` is added to the balance, the experience left inside the player level is stored
    // (left as it is without one), the win streak ends, and the records are saved.
    static void SaveDataBeforeReload(vt::World& world, int32_t moneyReward,
                                     std::optional<int32_t> experienceLeft);
    // The run has been played to its end: PlayedLevelCount counts it, the player record is saved, and
    // the scene loaded in the background may come in.
    static void ActivateAfterRun(vt::World& world, const std::shared_ptr<vt::SceneLoad>& load);
    // SaveDataBeforeReload, then "Hub" starts loading in the background with its activation held back;
    // the caller lets it in (allowSceneActivation) once its own closing motion is done. Null without a
    // game-state object to save.
    static std::shared_ptr<vt::SceneLoad> SaveAndLoadHub(
        vt::World& world, int32_t moneyReward = 0, std::optional<int32_t> experienceLeft = std::nullopt);

    void InitGameOverPanel(RoomRewards rewards);

    void ShowGameOverPanel();
    void ShowExitButtons();
    void HideGameOverPanel(bool hideBlack);

    // Buttons.
    void ContinueClick();
    void RestartClick();
    void HubClick();
    // After the revive video.
    void RevivePlayer();
    // Named delayed call: counts the room as played and lets the next scene come in.
    void LoadScene();

protected:
    void Awake() override;
    bool IsFinishScreen() const override { return false; }
    void ShowPanels() override;
    void HidePanels(bool hideBlack) override { HideGameOverPanel(hideBlack); }
    void BackKey() override { HubClick(); }

private:
    // The steps both exits start with.
    void Leave();

    vt::Vec3 _continueButtonPos, _restartButtonPos, _hubButtonPos, _newItemsPanelPos;
};

}  // namespace game
