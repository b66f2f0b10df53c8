#pragma once
// The overlay of a paused level: a dark background, a header, the continue button, the hub button (for
// players past the second hub tour) and the abilities picked in this run. Pausing itself is the room
// controller's; this only shows and hides. The parts are parked 2000 canvas units off screen and every
// show or hide moves a part 2000 from where it is at that moment; a new show or hide replaces the
// motions and pending switch-offs of the last one, so a quick pause after continuing is not switched off
// by the hide still under way.

#include <memory>
#include <span>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class Image;
}

namespace game {

class PauseScreen : public vt::Component {
    VT_TYPE(PauseScreen, vt::Component)

public:
    vt::Ref<vt::Image> _blackBackground;
    vt::Ref<vt::Transform> _headerPanel;
    vt::Ref<vt::Transform> _continueButtonPanel;
    vt::Ref<vt::Transform> _hubButtonPanel;
    // The caption of the ability list.
    vt::Ref<vt::GameObject> _abilityHeaderObject;
    // One list entry: an image, with a text as its first child.
    vt::Ref<vt::GameObject> _abilityPrefab;
    vt::Ref<vt::Transform> _abilityPanel;

    static constexpr float PARK_OFFSET = 2000;
    static constexpr float LOAD_SCENE_DELAY = 0.5f;

    // Rebuilds the list from the abilities active in this run.
    void UpdateAbilities();
    // The list shows entry i with picture i and name i; caption and list show only when it is not empty.
    void ShowAbilities(std::span<const vt::Ref<vt::Sprite>> pictures, std::span<const std::string> names);
    void EnterPause();
    // Hides the overlay, resumes the room and brings the pause button back.
    void ExitPause();
    // Hides the overlay; the level stays paused.
    void GoToHub();
    // The hub button's scene change: pays what the run collected as a death would (its experience
    // counted into the player level, with the money of any level gained), saves as the game-over
    // screen's way to the hub does and loads "Hub" LOAD_SCENE_DELAY later. Once only.
    void LeaveForHub();
    void LoadHub();
    void HidePauseScreen();

protected:
    void Awake() override;

private:
    // The parts that slide: header up, the buttons down when parked.
    enum Part { HEADER, CONTINUE, HUB, PART_COUNT };
    // The hub button takes part only for players past the second hub tour.
    bool HubShown() const;
    vt::Transform* PartTransform(int part) const;
    // Slides each shown part by its parking offset times `towardPark` (+1 parks, −1 brings in).
    void SlideParts(float towardPark, float time);

    vt::RoutineHandle _fade, _backgroundOff;
    std::shared_ptr<vt::SceneLoad> _hubLoad;
    vt::RoutineHandle _motions[PART_COUNT], _switchOffs[PART_COUNT];
};

}  // namespace game
