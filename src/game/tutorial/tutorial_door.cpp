/*
 * Opens a door by enabling its animators and then turning on its light; unset references are
 * skipped, so a door may lack a light.
 */
#include "game/tutorial/tutorial_door.h"

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"

namespace game {

VT_REFLECT(TutorialDoor) {
    type.Field("_doors", &TutorialDoor::_doors)
        .Field("_light", &TutorialDoor::_light)
        .Method("Open", &TutorialDoor::Open);
}

void TutorialDoor::Open() {
    for (const vt::Ref<vt::Animator>& door : _doors) {
        if (door) door->SetEnabled(true);
    }
    if (_light) _light->SetActive(true);
}

}  // namespace game
