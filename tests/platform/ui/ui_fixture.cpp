/*
 * Makes two UiTestTarget methods available by name to layout bindings.
 */
#include "platform/ui/ui_fixture.h"

namespace test {

VT_REFLECT(UiTestTarget) {
    type.Method("Ping", &UiTestTarget::Ping).Method("Choose", &UiTestTarget::Choose);
}

}  // namespace test
