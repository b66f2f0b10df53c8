/*
 * Shared helpers for the sliding parts and texts of the level-end screens. ParkPart yields the
 * designed position that the caller keeps and later passes to SlidePart or ShowAdNotReadyNotice as
 * the place to return to.
 */
#include "game/ui/level/screen_parts.h"

#include "game/motion/quarn_library.h"
#include "game/ui/level/level_up.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace game {

vt::Vec3 ParkPart(const vt::Ref<vt::Transform>& part, vt::Vec3 offset) {
    // The zero vector is just a placeholder, since SlidePart skips a missing part as well.
    if (!part) return {};
    const vt::Vec3 designed = part->LocalPosition();
    part->SetLocalPosition(designed + offset);
    return designed;
}

void SlidePart(vt::Component& host, const vt::Ref<vt::Transform>& part, vt::Vec3 to, float time) {
    if (part) host.StartRoutine(QuarnLibrary::LocalSmoothMovement(*part, to, time));
}

void SetPartActive(const vt::Ref<vt::Transform>& part, bool active) {
    if (part) part->GetGameObject().SetActive(active);
}

void SetText(const vt::Ref<vt::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

std::string X2RewardLabel(int32_t reward) {
    return "GET  X2\nREWARD " + std::to_string(SaturatingAdd(reward, reward)) + "$";
}

void ShowAdNotReadyNotice(vt::Component& host, const vt::Ref<vt::Transform>& notice, vt::Vec3 designed,
                          vt::RoutineHandle& show, vt::RoutineHandle& hide) {
    if (!notice) return;
    host.StopRoutine(show);
    host.StopRoutine(hide);
    show = host.StartRoutine(QuarnLibrary::LocalSmoothMovement(*notice, designed, AD_NOT_READY_SLIDE_TIME));
    // Both routines start now, but this one waits: the notice arrives at 0.3 s, leaves at 2.0 s
    // and is down at 2.3 s.
    hide = host.StartRoutine(QuarnLibrary::LocalSmoothMovementWithDelay(
        AD_NOT_READY_SHOWN_TIME, *notice, designed + PARK_DOWN, AD_NOT_READY_SLIDE_TIME));
}

}  // namespace game
