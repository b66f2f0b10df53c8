#pragma once
// A crate, barrel or pane of glass made of loose parts. A bullet of either side passing through it
// knocks out every part in a two-unit band across the room around it: the parts fly apart, then sink
// through the floor and switch off. The bullet flies on. A bullet that reaches the object from farther
// than the player's weapon could aim just vanishes there. Once the last part is gone the object's
// collider switches off; parts never come back. That collider is solid: bullets are triggers, which
// meet only solid colliders (and the engine sweeps them, so a fast bullet cannot skip the object).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace vt

namespace game {

class DestroyableObject : public vt::Component {
    VT_TYPE(DestroyableObject, vt::Component)

public:
    // Parts break within this distance across the room (along x) of the bullet.
    static constexpr float BREAK_REACH = 2;
    // Bullets farther from the player than this share of its weapon's search distance break nothing.
    static constexpr float REACH_SHARE = 1.2f;
    static constexpr float PUSH = 5;     // the parts fly apart at 5 × their offset from the bullet,
    static constexpr float LIFT = 2;     // upwards at this much more,
    static constexpr float PUSH_ON = 6;  // and along the bullet's way at this many times more again
    static constexpr float SPIN = 5;     // radians a second about the vertical; up to this about x and z
    static constexpr float SINK_DEPTH = 7;
    static constexpr float SINK_TIME = 5;
    static constexpr float SINK_DELAY = 4;
    static constexpr float PART_LIFETIME = 10;

    // One of each per part, in the same order; the parts' colliders are authored off and bodies kinematic.
    std::vector<vt::Ref<vt::Rigidbody>> _partsBody;
    std::vector<vt::Ref<vt::Collider>> _partsCols;

    void OnTriggerEnter(vt::Collider& other) override;

    // The velocity a part at `part` gets from a bullet at `bullet`.
    static vt::Vec3 PartVelocity(vt::Vec3 part, vt::Vec3 bullet);

    const std::vector<vt::Vec3>& PartsPositions() const { return _partsPositions; }
    const std::vector<bool>& PartsDestroyed() const { return _partsDestroyed; }

protected:
    void Start() override;

private:
    bool TooFarFromPlayer(vt::Vec3 bullet) const;
    // Breaks the intact parts in reach of a bullet at `bullet`; true if any broke.
    bool BreakAround(vt::Vec3 bullet);
    void BreakPart(size_t part, vt::Vec3 bullet);
    bool AnyIntact() const;

    std::vector<vt::Vec3> _partsPositions;  // each part's world position at the start
    std::vector<bool> _partsDestroyed;
};

}  // namespace game
