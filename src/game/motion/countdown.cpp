/*
 * Writes the time left to the live texts before subtracting the frame time, so the starting value
 * is shown first and a start at zero writes nothing.
 */
#include "game/motion/countdown.h"

#include "game/motion/number_format.h"
#include "platform/ui/text.h"

namespace game::motion {

Countdown::Countdown(std::span<const vt::Ref<vt::Text>> texts, float time, Format format)
    : _texts(texts.begin(), texts.end()), _left(time), _format(format) {}

bool Countdown::Tick(float deltaTime) {
    // Negated so that a NaN time ends the countdown too.
    if (!(_left > 0)) return false;
    const std::string shown = _format == Format::Tenths ? FormatFixed(_left, 1) : FormatMinutesSeconds(_left);
    for (const vt::Ref<vt::Text>& text : _texts) {
        if (vt::Text* t = text.Get()) t->text = shown;
    }
    _left -= deltaTime;
    return true;
}

}  // namespace game::motion
