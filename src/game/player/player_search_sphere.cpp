/*
 * Keeps ActiveEnemyList in step with trigger events: entering adds an object tagged as an enemy,
 * leaving or an outside call to TryToRemoveDeadEnemy takes it out. The shot system reads the list
 * to learn whether enemies are near and sets the sphere's size from the weapon.
 */
#include "game/player/player_search_sphere.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/ui/sprite_renderer.h"

namespace game {

VT_REFLECT(PlayerSearchSphere) {
    type.Field("_searchCollider", &PlayerSearchSphere::_searchCollider)
        .Field("_searchSprite", &PlayerSearchSphere::_searchSprite)
        .Method("ChangeSearchStatus", &PlayerSearchSphere::ChangeSearchStatus)
        .Method("SetSphereSize", &PlayerSearchSphere::SetSphereSize);
}

void PlayerSearchSphere::Awake() {
    GetWorld().RegisterInstance(*this);
}

void PlayerSearchSphere::ChangeSearchStatus(bool status) {
    if (_searchCollider) _searchCollider->SetEnabled(status);
    if (_searchSprite) _searchSprite->SetEnabled(status);
}

void PlayerSearchSphere::SetSphereSize(float size) {
    GetTransform().SetLocalScale({size, size, size});
}

bool PlayerSearchSphere::Listed(const vt::GameObject& enemy) const {
    return std::any_of(ActiveEnemyList.begin(), ActiveEnemyList.end(),
                       [&](const vt::Ref<vt::GameObject>& e) { return e == &enemy; });
}

void PlayerSearchSphere::TryToRemoveDeadEnemy(vt::GameObject& enemy) {
    // Matches by object identity. An enemy that is not listed changes nothing, so a trigger exit
    // that follows an earlier removal does no harm.
    std::erase_if(ActiveEnemyList, [&](const vt::Ref<vt::GameObject>& e) { return e == &enemy; });
}

void PlayerSearchSphere::OnTriggerEnter(vt::Collider& other) {
    vt::GameObject& object = other.GetGameObject();
    // A repeated enter for the same object, as with a second collider on it, is ignored, so the
    // enemy keeps its first place in the order.
    if (object.CompareTag("Enemy") && !Listed(object)) ActiveEnemyList.emplace_back(object);
}

void PlayerSearchSphere::OnTriggerExit(vt::Collider& other) {
    vt::GameObject& object = other.GetGameObject();
    if (object.CompareTag("Enemy")) TryToRemoveDeadEnemy(object);
}

}  // namespace game
