#include "platform/ui/button.h"

namespace vt {

VT_REFLECT(Button) {
    type.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Click", &Button::Click);
}

void Button::Click() {
    if (!interactable) return;
    MethodBinding::InvokeAll(onClick);
    // A copy, so that a listener may replace itself.
    if (auto listener = onClicked) listener();
}

}  // namespace vt
