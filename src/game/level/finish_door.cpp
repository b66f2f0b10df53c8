/*
 * Keeps the room's exit trigger and its effect switched off from Awake until ActivateFinish turns
 * them on together with the door's animators. Empty references are skipped, and CheckDoor reports
 * a door in a scene that has no active GameManager.
 */
#include "game/level/finish_door.h"

#include "game/level/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/ui/particle_effect.h"

namespace game {

namespace {

// A door in a scene belongs to a room: without the room's controller nothing would ever open it.
void CheckDoor(const FinishDoor& door, vt::LoadContext& ctx) {
    // A door outside the active slot passes unchecked; for one inside it, only a GameManager in
    // the active slot counts.
    if (door.GetGameObject().Slot() != vt::SceneSlot::Active) return;
    for (const auto& object : door.GetWorld().Objects()) {
        if (object->Slot() == vt::SceneSlot::Active && object->GetComponent<GameManager>()) return;
    }
    ctx.Error("a room with a finish door needs a GameManager to open it");
}

}  // namespace

VT_REFLECT(FinishDoor) {
    type.Field("_finishAnimators", &FinishDoor::_finishAnimators)
        .Field("_finishCollider", &FinishDoor::_finishCollider)
        .Field("_finishParticle", &FinishDoor::_finishParticle)
        .Method("ActivateFinish", &FinishDoor::ActivateFinish);
    type.Check(&CheckDoor);
}

namespace {

template <class T>
void SetObjectActive(const vt::Ref<T>& part, bool active) {
    // Switches the whole game object that carries the part, not just the component.
    if (T* p = part.Get()) p->GetGameObject().SetActive(active);
}

}  // namespace

void FinishDoor::Awake() {
    GetWorld().RegisterInstance(*this);
    SetObjectActive(_finishCollider, false);
    SetObjectActive(_finishParticle, false);
}

void FinishDoor::ActivateFinish() {
    for (const vt::Ref<vt::Animator>& animator : _finishAnimators) {
        if (animator) animator->SetEnabled(true);
    }
    SetObjectActive(_finishCollider, true);
    SetObjectActive(_finishParticle, true);
}

}  // namespace game
