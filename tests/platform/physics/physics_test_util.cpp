/*
 * Reflects the two test components, exposing only the velocity of ConstantMover.
 */
#include "platform/physics/physics_test_util.h"

namespace physics_test {

VT_REFLECT(TriggerLog) {}
VT_REFLECT(ConstantMover) {
    type.Field("velocity", &ConstantMover::velocity);
}

}  // namespace physics_test
