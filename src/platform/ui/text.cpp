/*
 * Registers the text's own fields for reflection; Graphic registers its colour.
 */
#include "platform/ui/text.h"

namespace vt {

VT_REFLECT(Text) {
    type.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment);
}

}  // namespace vt
