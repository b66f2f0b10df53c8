/*
 * Registers the box's size by name with the reflection system.
 */
#include "platform/physics/box_collider.h"

namespace vt {

VT_REFLECT(BoxCollider) {
    type.Field("size", &BoxCollider::size);
}

}  // namespace vt
