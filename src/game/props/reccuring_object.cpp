/*
 * Hands out a pickup's health or armour once and runs its collection. GetHealth and GetArmor share
 * the _collected flag: the first call to either sets it through ShowEffectsAndDisable, and from
 * then on both return 0. The pickup switches itself off when its short flight ends, so effects on
 * other objects run their routines on those objects' own transforms.
 */
#include "game/props/reccuring_object.h"

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_movement.h"
#include "game/state/global_game_manager.h"
#include "game/tutorial/tutorial.h"
#include "platform/audio/audio_source.h"
#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace game {

VT_REFLECT(ReccuringObject) {
    type.Field("_health", &ReccuringObject::_health)
        .Field("_armor", &ReccuringObject::_armor)
        .Field("_collectParticle", &ReccuringObject::_collectParticle)
        .Field("_light", &ReccuringObject::_light)
        .Field("_stand", &ReccuringObject::_stand)
        .Field("_takeSound", &ReccuringObject::_takeSound);
}

void ReccuringObject::Start() {
    _audioSource = GetComponent<vt::AudioSource>();
}

int ReccuringObject::GetHealth() {
    // Has to be tested before ShowEffectsAndDisable, which sets the flag; afterwards even the
    // first call would look like a repeat.
    if (_collected) return 0;
    ShowEffectsAndDisable(true);
    const GameManager* room = GameManager::Instance(GetWorld());
    if (Tutorial* tutorial = Tutorial::Instance(GetWorld());
        tutorial && room && room->State == GameState::Tutorial)
        tutorial->GoToNextState();
    return _health;
}

float ReccuringObject::GetArmor() {
    if (_collected) return 0;
    ShowEffectsAndDisable(false);
    return _armor;
}

void ReccuringObject::ShowEffectsAndDisable(bool /*isHealth*/) {
    if (_collected) return;
    // Set ahead of the effects, so a call arriving while they start finds the pickup already
    // taken.
    _collected = true;
    if (auto* collider = GetComponent<vt::Collider>()) collider->SetEnabled(false);
    GlobalGameManager* global = GlobalGameManager::Instance(GetWorld());
    if (global && global->SoundIsReady() && _audioSource && _takeSound)
        _audioSource->PlayOneShot(_takeSound.Get(), TAKE_VOLUME);

    PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    if (vt::GameObject* particle = _collectParticle.Get()) {
        // Left behind where the player stands: the pickup itself is about to switch off.
        vt::Transform& t = particle->GetTransform();
        // As a child the particle would be switched off together with the pickup after 0.2
        // seconds, long before its own 2 seconds are over.
        t.SetParent(nullptr);
        if (player) t.SetPosition(player->GetTransform().Position());
        particle->SetActive(true);
        // Started on the particle's transform, since the pickup will be inactive by the time this
        // is due.
        t.StartRoutine(QuarnLibrary::Deactivate(*particle, PARTICLE_TIME));
    }
    if (vt::GameObject* light = _light.Get()) light->SetActive(false);
    if (vt::GameObject* stand = _stand.Get())
        stand->GetTransform().StartRoutine(QuarnLibrary::PopScaleToZero(stand->GetTransform(), FLIGHT_TIME));

    // Without a player there is no flight, but the pickup still switches off after the same time.
    if (player)
        StartRoutine(
            QuarnLibrary::SmoothMovementUpdated(GetTransform(), player->GetTransform(), FLIGHT_TIME));
    StartRoutine(QuarnLibrary::Deactivate(GetGameObject(), FLIGHT_TIME));
}

}  // namespace game
