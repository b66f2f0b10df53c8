#pragma once
// The closing panel of the guided first lesson: it slides in when the player walks through the finish
// door, and its button leaves for the first tutorial level with the lesson marked as done.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class Image;
class Transform;
struct SceneLoad;
}  // namespace vt

namespace game {

class TutorialFinish : public vt::Component {
    VT_TYPE(TutorialFinish, vt::Component)

public:
    vt::Ref<vt::Image> _background;
    vt::Ref<vt::Transform> _headerText, _middleText, _nextButton;
    // The first tutorial level, loading in the background with its activation held back.
    std::shared_ptr<vt::SceneLoad> asyncOperation;

    // How far the parts wait off screen, in canvas units.
    static constexpr float PARK_OFFSET = 2000;
    static constexpr float BACKGROUND_FADE_TIME = 0.4f;
    static constexpr float HEADER_TIME = 0.5f;
    static constexpr float MIDDLE_TIME = 0.7f;
    static constexpr float BUTTON_TIME = 0.9f;
    static constexpr float LOAD_SCENE_DELAY = 1;

    static TutorialFinish* Instance(const vt::World& world) { return world.Instance<TutorialFinish>(); }

    void ShowFinishTutorialPanel();
    void ExitTutoralClick();
    // Lets the loaded scene take over (a named delayed call).
    void LoadScene();

protected:
    void Awake() override;
};

}  // namespace game
