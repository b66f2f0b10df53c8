#pragma once
// A wall or cover box that stops every bullet, of either side, that reaches it: the bullet goes back to
// its pool and, unless the wall is told not to, a bullet hole of the wall's material is left where it
// struck for a few seconds. The engine sweeps moving triggers along their way, so a bullet that jumped
// past the wall between two steps still reaches it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace vt {
class Collider;
class GameObject;
}  // namespace vt

namespace game {

enum class DecalType { Glass = 0, Metal = 1, Stone = 2, Wood = 3 };
VT_ENUM(DecalType, Glass, Metal, Stone, Wood)

class SolidWall : public vt::Component {
    VT_TYPE(SolidWall, vt::Component)

public:
    static constexpr float DECAL_LIFETIME = 5;
    // Holes are scattered this far above and below the line the bullet flew.
    static constexpr float DECAL_HEIGHT_SPREAD = 0.5f;

    DecalType _type = DecalType::Stone;
    // Bullet-hole templates by DecalType; spawned from the pool.
    std::vector<vt::Ref<vt::GameObject>> _decals;
    bool _useDecal = true;

    void OnTriggerEnter(vt::Collider& other) override;

    // Swallows a bullet that reached the wall, leaving its mark.
    void TakeBullet(vt::GameObject& bullet);
};

}  // namespace game
