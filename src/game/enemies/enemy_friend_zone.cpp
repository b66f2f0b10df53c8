#include "game/enemies/enemy_friend_zone.h"

#include <algorithm>

#include "platform/physics/collider.h"

namespace game {

VT_REFLECT(EnemyFriendZone) {
    type.Field("_me", &EnemyFriendZone::_me).Field("_collider", &EnemyFriendZone::_collider);
    type.Method("EnableSearchZone", &EnemyFriendZone::EnableSearchZone)
        .Method("DisableSearchZone", &EnemyFriendZone::DisableSearchZone);
}

void EnemyFriendZone::Start() {
    Invoke("EnableSearchZone", ENABLE_DELAY);
}

void EnemyFriendZone::EnableSearchZone() {
    if (_collider) _collider->SetEnabled(true);
}

void EnemyFriendZone::DisableSearchZone() {
    if (_collider) _collider->SetEnabled(false);
}

void EnemyFriendZone::OnTriggerEnter(vt::Collider& other) {
    vt::GameObject& friendObject = other.GetGameObject();
    if (!friendObject.CompareTag("Enemy") || _me == &friendObject) return;
    if (std::find(Friends.begin(), Friends.end(), &friendObject) == Friends.end())
        Friends.emplace_back(friendObject);
}

void EnemyFriendZone::OnTriggerExit(vt::Collider& other) {
    // No tag test here: an enemy that died inside was re-tagged on the way and must still leave the list.
    // Friends destroyed meanwhile go with it.
    vt::GameObject& friendObject = other.GetGameObject();
    if (_me == &friendObject) return;
    std::erase_if(Friends, [&](const vt::Ref<vt::GameObject>& f) { return !f || f == &friendObject; });
}

}  // namespace game
