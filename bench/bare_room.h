#pragma once
// A busy room's colliders and the collision work our physics step does for them, done straight in a bare
// Bullet world: the fair baseline that the physics and whole-frame benchmarks measure our layer against.
//
// The room: static boxes, agent capsules (kinematic bodies moved by their code), bullets (small kinematic
// triggers moved by their code every step), resting pickups (kinematic triggers that agents walk into)
// and the large trigger zones that some agents carry about. As in our layer, a trigger pairs with what is
// not a trigger and bodies that are not triggers pair with nothing (none of them is dynamic): bullets pair
// with the agents they can hit (not with bystanders: the side that fired them) and with boxes; pickups and
// zones with agents, bystanders and boxes.
//
// Two baselines:
//  - minimal: Bullet's step alone, which neither sweeps nor gathers anything;
//  - equal work: the collision work our step does, done straight in Bullet: one pair search per step with
//    bullet bounds stretched over their way since the last step, the sweeps of the moved bullets through
//    their broad-phase pairs (but for pairs touching now or at the last step, whose events a sweep cannot
//    change) and the gathering of touching trigger pairs from the contact manifolds. (Our step also skips
//    the sweeps and narrow-phase searches that bounds show to be empty, leaves the bounds of colliders that
//    did not move as they are and does not search again the pairs of two that did not move: shortcuts of
//    its own, not left out work.)

#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace bench {

constexpr float kPhysicsStep = 0.02f;

// Deterministic layout and motion, shared by the bare room and the rooms built with our layer.
struct RoomLayout {
    struct Box {
        vt::Vec3 position, size;
    };
    float halfSize = 20;  // bullets turn back at the walls, this far from the centre
    std::vector<Box> boxes;
    std::vector<vt::Vec3> agentCentres;            // bullets hit these
    std::vector<vt::Vec3> bystanderCentres;        // bullets pass these
    float agentRadius = 0.4f, agentHeight = 1.8f;  // the whole capsule's height
    float walkRadius = 2;                          // of the circles agents walk (0: they stand)
    std::vector<float> bystanderZones;             // the radii of the trigger spheres each bystander carries
    std::vector<vt::Vec3> bulletStarts, bulletVelocities;
    // Where a bullet that reached the room's bounds starts again (one per bullet); without them it bounces.
    std::vector<vt::Vec3> bulletMuzzles;
    float bulletRadius = 0.05f;
    std::vector<vt::Vec3> pickups;
    float pickupRadius = 0.5f;

    // Four walls and 56 pillars on a grid; 30 agents, 300 bullets, nothing else.
    static RoomLayout Busy();

    // Where agent `index` is on its circle round its centre.
    vt::Vec3 Walk(vt::Vec3 centre, size_t index, int step) const;
    // A bullet flies straight on until the room's bounds, where it bounces or starts again at its muzzle
    // (then true: it did not pass the way between).
    bool Fly(size_t index, vt::Vec3& position, vt::Vec3& velocity) const;
};

class BareRoom {
public:
    BareRoom(RoomLayout layout, bool equalWork);
    ~BareRoom();
    BareRoom(const BareRoom&) = delete;
    BareRoom& operator=(const BareRoom&) = delete;

    // Out of line: one symbol per step, so that a profile can count it.
    [[gnu::noinline]] void Step();
    // Broad-phase pairs summed over every step so far.
    size_t Pairs() const { return pairs_; }

private:
    enum : int {
        kBulletGroup = 1,
        kAgentGroup = 2,
        kBystanderGroup = 4,
        kWallGroup = 8,
        kPickupGroup = 16,
        kZoneGroup = 32,
    };
    using Pair = std::pair<int, int>;
    class World;

    btRigidBody* Add(btCollisionShape* shape, vt::Vec3 at, int group, int mask);
    bool Moves(const btCollisionObject& o) const { return o.getUserIndex() >= 0; }
    void GatherTouching();
    void GatherSwept();

    const RoomLayout room_;
    const bool equalWork_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> objects_;
    std::vector<vt::Vec3> centres_;  // the agents', then the bystanders'
    std::vector<btRigidBody*> agents_, zones_, bullets_;
    std::vector<vt::Vec3> positions_, velocities_;
    std::vector<btTransform> from_;  // each bullet's pose at the last step
    std::vector<Pair> touching_, touchingBefore_, swept_;
    int step_ = 0;
    size_t pairs_ = 0;
};

}  // namespace bench
