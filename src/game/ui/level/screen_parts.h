#pragma once
// What the screens that end a level do alike with their parts: park a sliding part off screen at
// creation and slide it between the two places, switch parts on and off, write their texts, and show
// the ad-not-ready notice. Every part is an authored reference and may be missing: then nothing happens.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace vt {
class Text;
class Transform;
}  // namespace vt

namespace game {

// Where parts wait while hidden, from their designed local positions (canvas units).
inline constexpr float PARK_DISTANCE = 2000;
inline constexpr vt::Vec3 PARK_UP{0, PARK_DISTANCE, 0};
inline constexpr vt::Vec3 PARK_DOWN{0, -PARK_DISTANCE, 0};
inline constexpr vt::Vec3 PARK_RIGHT{PARK_DISTANCE, 0, 0};

// Returns the part's designed local position and moves it `offset` away from it.
vt::Vec3 ParkPart(const vt::Ref<vt::Transform>& part, vt::Vec3 offset);
// LocalSmoothMovement of the part to `to`, run by `host`.
void SlidePart(vt::Component& host, const vt::Ref<vt::Transform>& part, vt::Vec3 to, float time);
void SetPartActive(const vt::Ref<vt::Transform>& part, bool active);
void SetText(const vt::Ref<vt::Text>& text, std::string value);

// "GET  X2\nREWARD 1000$": the label of a button that doubles `reward`.
std::string X2RewardLabel(int32_t reward);

// The notice that no video is ready: slides in from below, and back down 2 s after the last request.
// The two handles are the host's, so a repeated request stops the earlier motions first.
void ShowAdNotReadyNotice(vt::Component& host, const vt::Ref<vt::Transform>& notice, vt::Vec3 designed,
                          vt::RoutineHandle& show, vt::RoutineHandle& hide);

inline constexpr float AD_NOT_READY_SLIDE_TIME = 0.3f;
inline constexpr float AD_NOT_READY_SHOWN_TIME = 2.0f;

}  // namespace game
