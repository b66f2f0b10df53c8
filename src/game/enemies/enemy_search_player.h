#pragma once
// An enemy's eyes: every `_searchDelay` seconds, while the player is inside the enemy's search zone, a
// ray from the enemy toward the player decides whether the enemy sees it, and the movement system is
// told either way. The chain ends when the enemy dies; tutorial enemies never look.
// The ray runs from this object's origin to the player's: content shapes the bodies so that a ray at
// that height meets them (the friend-alert rays of the movement system run the same way).

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class EnemyMovementSystem;
class EnemySearchZone;
class EnemySystemHolder;

class EnemySearchPlayer : public vt::Component {
    VT_TYPE(EnemySearchPlayer, vt::Component)

public:
    // Seconds after start before the first look.
    static constexpr float FIRST_SEARCH_DELAY = 3;
    // Without a shot system to say how far its weapon reaches, an enemy sees across any room: its
    // search zone alone bounds its sight.
    static constexpr float SIGHT_WITHOUT_WEAPON = 100;

    // Layers the sight ray hits: the player and whatever may stand in between.
    uint32_t _searchedLayer = 0;
    float _searchDelay = 0.5f;

    // The player's object when the last look saw it, else empty.
    vt::Ref<vt::GameObject> Player;
    // Where the player stood at the last look.
    vt::Vec3 dir;
    // Looks happen only while this is on.
    bool SearchMode = false;

    void SearchRaycast();
    void StopCauseDeath() { SearchMode = false; }
    void StopOnPause() { SearchMode = false; }
    void ContinueAfterPause() { SearchMode = true; }

    // How far the enemy sees: its weapon's reach (half the weapon's search distance) times the room's
    // sleepy-enemy factor.
    static float SightDistance(float weaponSearchDistance, float sleepEnemyKoef) {
        return weaponSearchDistance * sleepEnemyKoef;
    }

protected:
    void Start() override;

private:
    // The player's body.
    vt::Transform* PlayerTransform();
    // The enemy's movement system and search zone, as its hub holds them.
    EnemyMovementSystem* Movement() const;
    const EnemySearchZone* SearchZone() const;
    // The shot system's WeaponSearchDistance once it is armed; SIGHT_WITHOUT_WEAPON until then.
    float WeaponSearchDistance() const;
    float SleepEnemyKoef() const;

    vt::Ref<vt::Transform> _playerTransform;
    float _searchDistance = 0;
    vt::Ref<EnemySystemHolder> _system;
};

}  // namespace game
