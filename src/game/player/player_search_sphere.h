#pragma once
// A trigger sphere around the player, scaled to the range of the weapon in hand, that keeps the list of
// enemies inside it in the order they came in.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace vt {
class Collider;
class SpriteRenderer;
}  // namespace vt

namespace game {

class PlayerSearchSphere : public vt::Component {
    VT_TYPE(PlayerSearchSphere, vt::Component)

public:
    vt::Ref<vt::Collider> _searchCollider;
    // The ground circle that shows the search range.
    vt::Ref<vt::SpriteRenderer> _searchSprite;
    // Objects tagged "Enemy" inside the sphere, in the order they entered, each once.
    std::vector<vt::Ref<vt::GameObject>> ActiveEnemyList;

    static PlayerSearchSphere* Instance(const vt::World& world) {
        return world.Instance<PlayerSearchSphere>();
    }

    // Switches the sphere and its range circle on or off.
    void ChangeSearchStatus(bool status);
    // The sphere's uniform scale: the search distance of the weapon in hand.
    void SetSphereSize(float size);
    void TryToRemoveDeadEnemy(vt::GameObject& enemy);

    void OnTriggerEnter(vt::Collider& other) override;
    void OnTriggerExit(vt::Collider& other) override;

protected:
    void Awake() override;

private:
    bool Listed(const vt::GameObject& enemy) const;
};

}  // namespace game
