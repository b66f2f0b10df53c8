#pragma once
// Shows the character skin the player wears: one skinned mesh per skin number, the saved one shown.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class SkinnedMeshRenderer;
}

namespace game {

class PlayerLookSystem : public vt::Component {
    VT_TYPE(PlayerLookSystem, vt::Component)

public:
    // The character's skinned meshes, indexed by skin number.
    std::vector<vt::Ref<vt::SkinnedMeshRenderer>> _characterSkins;

    static PlayerLookSystem* Instance(const vt::World& world) { return world.Instance<PlayerLookSystem>(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // The skin of that number, or null when the list has none there.
    vt::SkinnedMeshRenderer* Skin(int32_t number) const;
};

}  // namespace game
