/*
 * Counts a text toward its end value by one step per tick; the frame time is ignored, so a run
 * lasts a number of frames, not seconds.
 */
#include "game/motion/number_counter.h"

#include <algorithm>
#include <cmath>

#include "game/state/truncate_to_int32.h"
#include "platform/ui/text.h"

namespace game::motion {

NumberCounter::NumberCounter(vt::Text* text, float from, float to, int32_t divisor, std::string suffix)
    : _text(text),
      _shown(from),
      _to(to),
      _divisor(std::max(divisor, int32_t{1})),
      _suffix(std::move(suffix)) {}

bool NumberCounter::Tick(float) {
    vt::Text* text = _text.Get();
    if (!text || !(_to - _shown < 0 || _to - _shown > 0)) return false;
    const float step = std::fabs(_to - _shown) / static_cast<float>(_divisor);
    // From 0 to 10 with divisor 5 the text reads 3, 5, 7, 10. The snap below also removes an
    // overshoot of one.
    _shown = _shown > _to ? _shown - step - 1 : _shown + step + 1;
    if (std::fabs(_to - _shown) < 2) _shown = _to;
    text->text = std::to_string(TruncateToInt32(_shown)) + _suffix;
    return true;
}

}  // namespace game::motion
