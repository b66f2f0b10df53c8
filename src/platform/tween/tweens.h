#pragma once
// Moves and scales transforms over time. Tweens step once per frame (after the per-frame callbacks)
// in game time, and land exactly on their target when their time is up. A tween whose transform was
// destroyed ends quietly, without its completion callback.

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace vt {

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad };

float Evaluate(Ease ease, float t);

struct TweenOptions {
    Ease ease = Ease::Linear;
    float delay = 0;                   // seconds before the tween starts; its start value is read then
    std::function<void()> onComplete;  // called once the target is reached (not when killed)
};

// Empty (all zero) means none; a handle goes stale once its tween ended or was killed.
struct TweenHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
};

class Tweens final : public WorldSystem {
public:
    explicit Tweens(World&) {}

    TweenHandle MoveTo(Transform& target, Vec3 position, float time, TweenOptions options = {});
    TweenHandle LocalMoveTo(Transform& target, Vec3 localPosition, float time, TweenOptions options = {});
    TweenHandle ScaleTo(Transform& target, Vec3 localScale, float time, TweenOptions options = {});
    TweenHandle ScaleTo(Transform& target, float uniformScale, float time, TweenOptions options = {}) {
        return ScaleTo(target, Vec3{uniformScale, uniformScale, uniformScale}, time, std::move(options));
    }
    // Stops a tween where it is, without its completion callback; a stale handle does nothing.
    void Kill(TweenHandle handle);
    bool IsActive(TweenHandle handle) const;
    size_t ActiveCount() const { return active_; }

    void Update(float dt) override;

private:
    enum class Property : uint8_t { Position, LocalPosition, LocalScale };
    struct Tween {
        Ref<Transform> target;
        Property property = Property::Position;
        Vec3 from, to;
        float time = 0;
        double elapsed = 0;
        bool started = false;
        bool running = false;
        uint32_t generation = 1;
        uint64_t stamp = 0;  // the update during or after which it was started
        TweenOptions options;
    };
    TweenHandle Start(Transform& target, Property property, Vec3 to, float time, TweenOptions options);
    static Vec3 Read(const Transform& t, Property p);
    static void Write(Transform& t, Property p, Vec3 v);
    void Finish(uint32_t index);

    std::vector<Tween> tweens_ = std::vector<Tween>(1);  // index 0 unused: an empty handle
    std::vector<uint32_t> free_;
    size_t active_ = 0;
    uint64_t updates_ = 0;
};

}  // namespace vt
