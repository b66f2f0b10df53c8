#pragma once
// Advances every enabled animator once per frame, after the per-frame callbacks, in the order they
// were enabled, so that parameters set during a frame take effect in that same frame.

#include <vector>

#include "platform/core/world.h"

namespace vt {

class Animator;

class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World&) {}
    void Update(float dt) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t Count() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;
};

}  // namespace vt
