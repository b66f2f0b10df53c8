#pragma once
// A health or armour pickup standing in a room (tagged "Health" or "Armor"), collected by walking into
// it: it plays its sound and effect, its glow goes out, its pedestal pops away, and it flies into the
// soldier and is gone for the rest of the room. Every play of the room finds it standing again.

#include "platform/core/component.h"

namespace vt {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace vt

namespace game {

class ReccuringObject : public vt::Component {
    VT_TYPE(ReccuringObject, vt::Component)

public:
    static constexpr float TAKE_VOLUME = 0.3f;
    static constexpr float PARTICLE_TIME = 2;
    static constexpr float FLIGHT_TIME = 0.2f;

    int _health = 0;   // health it restores
    float _armor = 0;  // armour points it restores
    vt::Ref<vt::GameObject> _collectParticle;
    vt::Ref<vt::GameObject> _light;  // optional glow
    vt::Ref<vt::GameObject> _stand;  // optional pedestal
    vt::Ref<vt::AudioClip> _takeSound;

    int Health() const { return _health; }
    float Armor() const { return _armor; }
    // Until then the player can take it.
    bool Collected() const { return _collected; }

    // Collects the pickup and returns its health; 0 once it was collected.
    int GetHealth();
    // Collects the pickup and returns its armour; 0 once it was collected.
    float GetArmor();
    // The collection: effects, then the flight into the player. Only the first call does anything.
    void ShowEffectsAndDisable(bool isHealth);

protected:
    void Start() override;

private:
    vt::Ref<vt::AudioSource> _audioSource;
    bool _collected = false;
};

}  // namespace game
