#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"

namespace vt {

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    // Order is kept, so that the same scene always steps its animators in the same order.
    if (auto it = std::find(animators_.begin(), animators_.end(), &animator); it != animators_.end())
        animators_.erase(it);
}

void AnimationSystem::Update(float dt) {
    for (Animator* a : animators_) a->Advance(dt);
}

}  // namespace vt
