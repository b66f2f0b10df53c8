/*
 * Places the leaf from the animator's progress. Awake keeps the closed place, and Update counts
 * from it afresh, so the shifts never add up.
 */
#include "game/tutorial/tutorial_door_leaf.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/transform.h"

namespace game {

VT_REFLECT(TutorialDoorLeaf) {
    type.Field("_animator", &TutorialDoorLeaf::_animator)
        .Field("_openOffset", &TutorialDoorLeaf::_openOffset);
}

void TutorialDoorLeaf::Awake() {
    _closedPosition = GetTransform().LocalPosition();
}

void TutorialDoorLeaf::Update() {
    const vt::Animator* animator = _animator.Get();
    if (!animator || !animator->Enabled() || animator->CurrentState().empty()) return;
    // A normalized time of 0.25 gives a quarter of the offset and 1.3 is cut to 1; any other named
    // state counts as fully open.
    const float opened =
        animator->CurrentState() == OPEN_STATE ? std::clamp(animator->NormalizedTime(), 0.0f, 1.0f) : 1.0f;
    GetTransform().SetLocalPosition(_closedPosition + _openOffset * opened);
}

}  // namespace game
