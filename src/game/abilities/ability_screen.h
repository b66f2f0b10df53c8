#pragma once
// The screen that offers abilities at the start of a room: three buttons, one per group (hero, fight,
// enemy), each with an ability drawn at random. The first pick is free; the other buttons then need a
// rewarded video for a second pick. The play button closes the screen, applies the picks through the
// ability holder, records the room (the screen opens at most once per room) and shows each pick's full
// description in a side panel, one after the other.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace vt {
class Image;
class Text;
class Transform;
}  // namespace vt

namespace game {

class AbilityButton;

class AbilityScreen : public vt::Component {
    VT_TYPE(AbilityScreen, vt::Component)

public:
    vt::Ref<vt::Image> _blackBackground;
    vt::Ref<vt::Transform> _buttonsPanel;
    vt::Ref<vt::Transform> _playButton;
    vt::Ref<vt::Transform> _adNotReadyPanel;
    vt::Ref<vt::Text> _selectAbilityText;
    std::vector<vt::Ref<AbilityButton>> _buttons;
    vt::Ref<vt::Transform> _fullDescriptionPanel;
    vt::Ref<vt::Text> _fullDescriptionPanelText;

    // The free pick is made.
    bool FirstAbilityChoosen = false;
    // Never set: a paid pick whose video failed can be tried again.
    bool SecondAbilityChoosen = false;

    static constexpr const char* ANOTHER_ONE_TEXT = "Want another one?";
    static constexpr float PANEL_DISTANCE = 2000;
    static constexpr float BACKGROUND_FADE_IN = 0.5f, BACKGROUND_FADE_OUT = 0.2f;
    static constexpr float BUTTONS_SHOW_DELAY = 0.3f, BUTTONS_MOVE_TIME = 0.3f;
    static constexpr float PLAY_SHOW_DELAY = 0.2f, PLAY_SHOW_TIME = 0.5f;
    static constexpr float HIDE_DELAY = 0.2f, HIDE_TIME = 0.3f;
    static constexpr float BACKGROUND_OFF_DELAY = 0.3f, PANELS_OFF_DELAY = 0.5f;
    static constexpr float DESCRIPTION_DELAY = 0.5f, EXTRA_ABILITY_DELAY = 0.5f;
    static constexpr float DESCRIPTION_SLIDE = 0.5f, DESCRIPTION_STAY = 2, DESCRIPTION_OFF = 3;
    static constexpr float SECOND_DESCRIPTION_DELAY = 3.5f;

    static AbilityScreen* Instance(const vt::World& world) { return world.Instance<AbilityScreen>(); }

    void ShowAbilityScreen();
    // The play button; also a named delayed call after a paid-out video.
    void PlayButtonClick();
    // The rewarded video for an extra ability paid out.
    void GetExtraAbility();
    // A button reports its press: the free pick, or a paid one that asks for a video.
    void GetAbilityButtonClickEvent(int32_t buttonNum, int32_t abilityNum);
    void ShowAdNotReady();
    void ShowAbilityDescription();
    void ShowSecondAbilityDelay();

    // Whether a button press still counts: not after both picks, nor once the screen is closing.
    bool AcceptsPicks() const { return !(FirstAbilityChoosen && SecondAbilityChoosen) && !_isClosing; }

    // The picks, as group and ability number (-1 none).
    int32_t FirstButtonNum() const { return _firstButtonNum; }
    int32_t FirstAbilityNum() const { return _firstAbilityNum; }
    int32_t SecondButtonNum() const { return _secondButtonNum; }
    int32_t SecondAbilityNum() const { return _secondAbilityNum; }

protected:
    void Awake() override;

private:
    void SetAttentionOnOthers(int32_t clicked);
    // Slides the description panel in from the left with `text`, out to the right, then switches it off.
    void PresentDescription(std::string text, bool switchOff);

    vt::Vec3 _fullDescriptionPanelPos;
    vt::RoutineHandle _adNotReadyShowCoroutine, _adNotReadyHideCoroutine;
    vt::Vec3 _adNotReadyPanelPos;
    int32_t _firstButtonNum = -1, _secondButtonNum = -1;
    int32_t _firstAbilityNum = -1, _secondAbilityNum = -1;
    int32_t _choosenSecondButtonNum = -1, _choosenSecondAbilityNum = -1;
    // Play was pressed: a second press, or the delayed one after a video, must not apply the picks twice.
    bool _isClosing = false;
};

}  // namespace game
