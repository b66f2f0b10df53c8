#pragma once
// One of the ability screen's three buttons: it offers one ability of its group, drawn at random each
// time the screen opens, and reports a press to the screen. After the free pick the buttons still
// offered are marked as needing a video and pulse to draw the eye.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace vt {
class Image;
class Text;
}  // namespace vt

namespace game {

class AbilityButton : public vt::Component {
    VT_TYPE(AbilityButton, vt::Component)

public:
    // The group it offers: 0 hero, 1 fight, 2 enemy.
    int32_t _buttonNum = 0;
    vt::Ref<vt::Image> _abilityIcon;
    // Shows the offered ability's name.
    vt::Ref<vt::Text> _abilityDescription;
    vt::Ref<vt::GameObject> _choosenMark;
    vt::Ref<vt::GameObject> _adsMark;

    static constexpr float POP_TIME = 0.3f;
    static constexpr float ATTENTION_PERIOD = 1;

    // The ability drawn for this opening of the screen.
    int32_t CurrentAbilityNumber() const { return _currentAbilityNumber; }

    // Draws an ability of the group (taken ones included) and shows its icon and name.
    void InitButton();
    // Bound to the button.
    void AbilityButtonClick();
    void SetAdsMark(bool shown);
    // The attention pulse: a pop of the button's scale every ATTENTION_PERIOD seconds while on.
    void SetAttention(bool on);
    // One beat of the attention pulse (a named delayed call).
    void Attention();

private:
    int32_t _currentAbilityNumber = -1;
};

}  // namespace game
