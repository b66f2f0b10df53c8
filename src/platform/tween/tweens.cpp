/*
 * Runs timed changes of position and scale from a pool of slots reused through a free list. The
 * public starters go through Start, which fills a slot and returns its index and generation.
 * Update advances the running slots, writes eased values and ends each tween through Finish, which
 * Kill uses too. The generation tells a live handle from one whose tween has ended.
 */
#include "platform/tween/tweens.h"

#include "platform/core/transform.h"

namespace vt {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The two halves meet at 0.5; for t = 0.75 the second gives 1 - 2 * 0.25 * 0.25 =
            // 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

TweenHandle Tweens::MoveTo(Transform& target, Vec3 position, float time, TweenOptions options) {
    return Start(target, Property::Position, position, time, std::move(options));
}

TweenHandle Tweens::LocalMoveTo(Transform& target, Vec3 localPosition, float time, TweenOptions options) {
    return Start(target, Property::LocalPosition, localPosition, time, std::move(options));
}

TweenHandle Tweens::ScaleTo(Transform& target, Vec3 localScale, float time, TweenOptions options) {
    return Start(target, Property::LocalScale, localScale, time, std::move(options));
}

TweenHandle Tweens::Start(Transform& target, Property property, Vec3 to, float time, TweenOptions options) {
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(tweens_.size());
        tweens_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    // Taken only after the slot exists, because emplace_back may move the whole vector.
    Tween& t = tweens_[index];
    t.target = Ref<Transform>(target);
    t.property = property;
    t.to = to;
    t.time = time;
    t.elapsed = 0;
    t.started = false;
    t.running = true;
    // Update raises updates_ before its loop, so a tween started between frames has an older stamp
    // and runs in the next pass, while one started by a callback matches the current pass and is
    // skipped.
    t.stamp = updates_;
    t.options = std::move(options);
    ++active_;
    return {index, t.generation};
}

bool Tweens::IsActive(TweenHandle h) const {
    return h.index > 0 && h.index < tweens_.size() && tweens_[h.index].running &&
           tweens_[h.index].generation == h.generation;
}

void Tweens::Kill(TweenHandle handle) {
    if (IsActive(handle)) Finish(handle.index);
}

void Tweens::Finish(uint32_t index) {
    Tween& t = tweens_[index];
    t.running = false;
    // Makes the handles already given out stale before the slot can be reused.
    ++t.generation;
    t.options.onComplete = nullptr;
    t.target.Reset();
    free_.push_back(index);
    --active_;
}

Vec3 Tweens::Read(const Transform& t, Property p) {
    switch (p) {
        case Property::Position:
            return t.Position();
        case Property::LocalPosition:
            return t.LocalPosition();
        case Property::LocalScale:
            return t.LocalScale();
    }
    return {};
}

void Tweens::Write(Transform& t, Property p, Vec3 v) {
    switch (p) {
        case Property::Position:
            t.SetPosition(v);
            break;
        case Property::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case Property::LocalScale:
            t.SetLocalScale(v);
            break;
    }
}

void Tweens::Update(float dt) {
    // Tweens started by a completion callback begin with the next frame.
    ++updates_;
    // The size is read again on each turn because a completion callback may add slots.
    for (uint32_t i = 1; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (!t.running || t.stamp == updates_) continue;
        Transform* target = t.target.Get();
        if (!target) {
            Finish(i);
            continue;
        }
        t.elapsed += dt;
        const double active = t.elapsed - t.options.delay;
        if (active < 0) continue;
        if (!t.started) {
            t.started = true;
            // Read once the delay is over, so movement of the target during the delay is taken
            // into account.
            t.from = Read(*target, t.property);
        }
        // The small margin absorbs rounding in the summed time: with time 0.5, an active time of
        // 0.4999995 already lands. A time of zero fails this test as well, so the division below
        // never sees it.
        if (active + 1e-6 < t.time) {
            Write(*target, t.property,
                  Lerp(t.from, t.to, Evaluate(t.options.ease, static_cast<float>(active / t.time))));
            continue;
        }
        Write(*target, t.property, t.to);
        // The callback is moved out and the slot finished before the call, since the callback may
        // start a tween that reuses this slot or grows the vector, leaving `t` dangling.
        std::function<void()> done = std::move(t.options.onComplete);
        Finish(i);
        if (done) done();
    }
}

}  // namespace vt
