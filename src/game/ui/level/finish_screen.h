#pragma once
// The screen that ends a level when the player leaves its fifth room: counts the level's experience
// (handing over to the level-up window first when a level is gained), offers to double the money through
// a rewarded video, and returns to the hub, which starts the next level.

#include <cstdint>

#include "game/ui/level/level_end_screen.h"

namespace game {

class FinishScreen : public LevelEndScreen {
    VT_TYPE(FinishScreen, LevelEndScreen)

public:
    vt::Ref<vt::Transform> _getX2Button;
    vt::Ref<vt::Text> _x2RewardText;
    vt::Ref<vt::Transform> _homeButton;

    static constexpr float BACKGROUND_ALPHA = 1;
    static constexpr float LEVEL_WINDOW_DELAY = 0.4f;
    static constexpr float LOAD_SCENE_DELAY = 0.7f;

    // Registered unless a live one already is.
    static FinishScreen* Instance(const vt::World& world) { return world.Instance<FinishScreen>(); }

    void InitFinishPanel(RoomRewards rewards);
    // While the screen is open.
    bool IsActive() const;

    void ShowFinishPanel();
    void ShowExitButtons();
    void HideFinishPanel(bool hideBlack);

    // Buttons.
    void GetX2Click();
    void GoToHubClick();
    // After the double-reward video: twice the money, and straight to the hub.
    void GetX2Reward();
    // Named delayed call: lets the hub scene come in.
    void LoadScene();

protected:
    void Awake() override;
    bool IsFinishScreen() const override { return true; }
    void ShowPanels() override;
    void HidePanels(bool hideBlack) override { HideFinishPanel(hideBlack); }
    void BackKey() override { GoToHubClick(); }

private:
    void GoToHub();

    vt::Vec3 _getX2ButtonPos, _homeButtonPos;
};

}  // namespace game
