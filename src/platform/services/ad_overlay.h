#pragma once
// The local ad provider's full-screen "video": a canvas in front of every game canvas whose dark backdrop
// takes every press (nothing underneath reacts), a title, a countdown, a "Learn more" button and, once the
// countdown is over, a close button (and, for a rewarded video, the reward it paid). It only shows and
// forwards its two buttons; the provider decides what happens and reports it.

#include <functional>
#include <limits>

#include "platform/core/component.h"
#include "platform/services/ad_mediation.h"

namespace vt {

class GameObject;
class Text;

class AdOverlay final : public Component {
    VT_TYPE(AdOverlay, Component)

public:
    static constexpr int kSortOrder = std::numeric_limits<int>::max();

    // Builds the overlay, showing `seconds` on its countdown, on an object of its own that survives
    // scene loads: a room swapped in under a video must not take the video with it.
    static AdOverlay& Create(World& world, AdUnitKind kind, double seconds);

    // Set by the provider: what the two buttons do.
    std::function<void()> onClose;
    std::function<void()> onLearnMore;

    // The seconds left, rounded up; at 0 the countdown gives way to the close button (and the reward).
    void ShowRemaining(double seconds);

    void Close();
    void LearnMore();

private:
    Ref<GameObject> background_;
    Ref<Text> countdown_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> reward_;
};

}  // namespace vt
