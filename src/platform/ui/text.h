#pragma once
// A line (or lines, split at '\n') of text drawn in the element's rectangle.

#include <string>

#include "platform/ui/graphic.h"

namespace vt {

class Text final : public Graphic {
    VT_TYPE(Text, Graphic)

public:
    enum class TextAlign { Left, Center, Right };

    std::string text;
    float fontSize = 48;  // canvas units per line
    TextAlign alignment = TextAlign::Center;
};
VT_ENUM(Text::TextAlign, Left, Center, Right)

}  // namespace vt
