/*
 * Generates a repeatable room and its motion, then plays it through Bullet one fixed step at a
 * time. The constructor turns the layout into bodies, and parallel arrays tie each bullet's body
 * to its position, velocity and last pose by one shared index. A step first moves every agent,
 * zone and bullet, then lets Bullet refresh bounds, pairs and contacts. With equal work on, it
 * then gathers touching pairs and sweeps the bullets, and only after that records their new poses
 * as the start of the next sweep.
 */
#include "bare_room.h"

#include <algorithm>
#include <cmath>

namespace bench {

RoomLayout RoomLayout::Busy() {
    RoomLayout room;
    const float h = room.halfSize;
    // Four walls, then pillars on a grid.
    room.boxes.push_back({{0, 1.5f, h}, {2 * h, 3, 0.5f}});
    room.boxes.push_back({{0, 1.5f, -h}, {2 * h, 3, 0.5f}});
    room.boxes.push_back({{h, 1.5f, 0}, {0.5f, 3, 2 * h}});
    room.boxes.push_back({{-h, 1.5f, 0}, {0.5f, 3, 2 * h}});
    // The loop runs until there are 60 boxes in all, so another wall above would mean one pillar
    // fewer. Nine columns stand 4 apart and the rows 5 apart: i = 12 is column 3, row 1, at x -4,
    // z -11, and as a multiple of 3 it is only 0.1 deep.
    for (int i = 0; room.boxes.size() < 60; ++i) {
        float x = -16.0f + 4.0f * static_cast<float>(i % 9);
        float z = -16.0f + 5.0f * static_cast<float>(i / 9);
        room.boxes.push_back({{x, 1, z}, {1, 2, i % 3 == 0 ? 0.1f : 1.0f}});
    }
    for (int i = 0; i < 30; ++i) {
        room.agentCentres.push_back(
            {-15.0f + 6.0f * static_cast<float>(i % 6), 1, -14.0f + 7.0f * static_cast<float>(i / 6)});
    }
    for (int i = 0; i < 300; ++i) {
        float a = 0.37f * static_cast<float>(i);
        room.bulletStarts.push_back(
            {-18.0f + 0.12f * static_cast<float>(i), 1, -18.0f + 0.11f * static_cast<float>(i)});
        room.bulletVelocities.push_back({40 * std::cos(a), 0, 40 * std::sin(a)});
    }
    return room;
}

// The position follows from the step number alone, so no error builds up and any step can be
// computed directly. At 0.05 radians a step a circle takes about 126 steps, and the index shifts
// the phase so that agents do not move in unison.
vt::Vec3 RoomLayout::Walk(vt::Vec3 centre, size_t index, int step) const {
    float t = 0.05f * static_cast<float>(step) + static_cast<float>(index);
    return centre + vt::Vec3{std::cos(t), 0, std::sin(t)} * walkRadius;
}

// With a half size of 20 the limit is 19. A bullet at x 18.6 with speed 40 moves 0.8 to 19.4 and
// has its velocity turned; the next step takes it back to 18.6. It is not clamped, so starts must
// lie inside the limit. A bullet sent back to its muzzle keeps its velocity. If there are muzzles
// at all, each bullet needs one.
bool RoomLayout::Fly(size_t index, vt::Vec3& position, vt::Vec3& velocity) const {
    position += velocity * kPhysicsStep;
    const bool outX = std::fabs(position.x) > halfSize - 1, outZ = std::fabs(position.z) > halfSize - 1;
    if (!bulletMuzzles.empty() && (outX || outZ)) {
        position = bulletMuzzles[index];
        return true;
    }
    if (outX) velocity.x = -velocity.x;
    if (outZ) velocity.z = -velocity.z;
    return false;
}

namespace {
using Pair = std::pair<int, int>;
// Puts the smaller name first, so that (7, 3) and (3, 7) become the same key whichever body was
// reported first.
Pair Ordered(int a, int b) {
    return a < b ? Pair{a, b} : Pair{b, a};
}
void SortPairs(std::vector<Pair>& pairs) {
    // unique drops only neighbouring duplicates, so the sort must come first. The binary searches
    // in GatherSwept also depend on this order.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// Collects what a bullet's sweep passes through.
struct SweepHits final : btCollisionWorld::ConvexResultCallback {
    SweepHits(int self, std::vector<Pair>& out) : self_(self), out_(out) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        out_.push_back(Ordered(self_, r.m_hitCollisionObject->getUserIndex2()));
        // Returning the unchanged fraction, which starts at 1, keeps the first hit from shortening
        // the sweep, so hits further along are reported too.
        return m_closestHitFraction;
    }
    int self_;
    std::vector<Pair>& out_;
};
}  // namespace

// Bullet's world with the bounds of moving bullets stretched over their way, as our layer does.
class BareRoom::World final : public btDiscreteDynamicsWorld {
public:
    World(BareRoom& room, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
          btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), room_(room) {}
    void updateAabbs() override {
        if (!room_.equalWork_) return btDiscreteDynamicsWorld::updateAabbs();
        const btScalar m = gContactBreakingThreshold;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            // Bullet puts static bodies to sleep when they are added, so the walls keep the bounds
            // they got then, while kinematic bodies stay active and are refreshed.
            if (!room_.Moves(*o)) {
                if (o->isActive()) updateSingleAabb(o);
                continue;
            }
            // The bounds cover both ends of the way: a bullet of radius 0.05 going from x 1 to 1.8
            // gets 0.95 to 1.85, plus the margin. With its end pose alone, a thin wall in between
            // would form no pair and never be swept.
            btVector3 low, high, endLow, endHigh;
            o->getCollisionShape()->getAabb(room_.from_[o->getUserIndex()], low, high);
            o->getCollisionShape()->getAabb(o->getWorldTransform(), endLow, endHigh);
            low.setMin(endLow);
            high.setMax(endHigh);
            m_broadphasePairCache->setAabb(o->getBroadphaseHandle(), low - btVector3(m, m, m),
                                           high + btVector3(m, m, m), m_dispatcher1);
        }
    }

private:
    BareRoom& room_;
};

BareRoom::BareRoom(RoomLayout layout, bool equalWork)
    : room_(std::move(layout)),
      equalWork_(equalWork),
      world_(std::make_unique<World>(*this, &dispatcher_, &broadphase_, &solver_, &config_)) {
    world_->setForceUpdateAllAabbs(false);
    broadphase_.m_deferedcollide = equalWork;  // as ours: one pair search per step
    constexpr int kTriggers = kPickupGroup | kZoneGroup;
    for (const auto& b : room_.boxes) {
        Add(new btBoxShape(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f), b.position, kWallGroup,
            kBulletGroup | kTriggers);
    }
    centres_ = room_.agentCentres;
    centres_.insert(centres_.end(), room_.bystanderCentres.begin(), room_.bystanderCentres.end());
    // Bullet's capsule takes the height between the centres of its caps: 1.8 with radius 0.4 gives
    // 1.0. The floor of 0 turns a capsule shorter than its two caps into a sphere.
    const float cylinder = std::max(room_.agentHeight - 2 * room_.agentRadius, 0.0f);
    for (size_t i = 0; i < centres_.size(); ++i) {
        const bool target = i < room_.agentCentres.size();
        agents_.push_back(Add(new btCapsuleShape(room_.agentRadius, cylinder), centres_[i],
                              target ? kAgentGroup : kBystanderGroup,
                              (target ? kBulletGroup : 0) | kTriggers));
        if (target) continue;
        // Zones are stored bystander by bystander, and Step finds them by that order: with two
        // zones each, bystander 3 owns entries 6 and 7.
        for (float radius : room_.bystanderZones) {
            zones_.push_back(Add(new btSphereShape(radius), centres_[i], kZoneGroup,
                                 kAgentGroup | kBystanderGroup | kWallGroup));
        }
    }
    for (const vt::Vec3& at : room_.pickups) {
        Add(new btSphereShape(room_.pickupRadius), at, kPickupGroup,
            kAgentGroup | kBystanderGroup | kWallGroup);
    }
    positions_ = room_.bulletStarts;
    velocities_ = room_.bulletVelocities;
    for (const vt::Vec3& at : positions_) {
        bullets_.push_back(
            Add(new btSphereShape(room_.bulletRadius), at, kBulletGroup, kAgentGroup | kWallGroup));
        from_.push_back(bullets_.back()->getWorldTransform());
    }
}

BareRoom::~BareRoom() {
    // The world keeps plain pointers to the bodies, and the bodies are destroyed before it, so
    // they must be taken out first.
    for (auto& o : objects_) world_->removeRigidBody(o.get());
}

void BareRoom::Step() {
    auto place = [](btRigidBody* body, vt::Vec3 p) {
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    };
    const size_t zonesEach = room_.bystanderZones.size();
    for (size_t i = 0; i < agents_.size(); ++i) {
        const vt::Vec3 at = room_.Walk(centres_[i], i, step_);
        place(agents_[i], at);
        if (i < room_.agentCentres.size()) continue;
        const size_t bystander = i - room_.agentCentres.size();
        for (size_t z = 0; z < zonesEach; ++z) place(zones_[bystander * zonesEach + z], at);
    }
    for (size_t i = 0; i < bullets_.size(); ++i) {
        const bool again = room_.Fly(i, positions_[i], velocities_[i]);
        place(bullets_[i], positions_[i]);
        // A bullet that starts again has no way behind it to sweep, like one just taken from the pool.
        if (again) from_[i] = bullets_[i]->getWorldTransform();
    }
    // Zero substeps makes Bullet take exactly one step of the given length, with no time carried
    // over or interpolated.
    world_->stepSimulation(kPhysicsStep, 0, kPhysicsStep);
    pairs_ += static_cast<size_t>(broadphase_.getOverlappingPairCache()->getNumOverlappingPairs());
    if (equalWork_) {
        // The last step's list becomes the earlier one, and the older storage is cleared and
        // reused for the new one.
        touching_.swap(touchingBefore_);
        GatherTouching();
        GatherSwept();
        for (size_t i = 0; i < bullets_.size(); ++i) from_[i] = bullets_[i]->getWorldTransform();
    }
    ++step_;
}

btRigidBody* BareRoom::Add(btCollisionShape* shape, vt::Vec3 at, int group, int mask) {
    shapes_.emplace_back(shape);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    // Zero mass makes every body static at first. That flag has to be cleared for moved bodies and
    // pickups, or adding them to the world would put them to sleep.
    if (group != kWallGroup) {
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (group == kBulletGroup || group == kPickupGroup || group == kZoneGroup)
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Add runs before its result is pushed, so the current size is the index this bullet is about
    // to get. The -1 of other bodies is what Moves tests.
    body->setUserIndex(group == kBulletGroup ? static_cast<int>(bullets_.size()) : -1);  // its sweep's start
    body->setUserIndex2(static_cast<int>(objects_.size()));                              // its name in pairs
    world_->addRigidBody(body.get(), group, mask);
    objects_.push_back(std::move(body));
    return objects_.back().get();
}

void BareRoom::GatherTouching() {
    touching_.clear();
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        if (m->getBody0()->hasContactResponse() && m->getBody1()->hasContactResponse()) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            // Bullet keeps contact points for shapes that are merely close, so a gap of 0.01 is
            // skipped while an overlap, which has a negative distance, counts.
            if (m->getContactPoint(j).getDistance() > 1e-3f) continue;
            touching_.push_back(Ordered(m->getBody0()->getUserIndex2(), m->getBody1()->getUserIndex2()));
        }
    }
    SortPairs(touching_);
}

void BareRoom::GatherSwept() {
    swept_.clear();
    auto sweep = [this](btBroadphaseProxy* self, btBroadphaseProxy* other) {
        const auto* o = static_cast<const btCollisionObject*>(self->m_clientObject);
        if (!Moves(*o)) return;
        auto* target = static_cast<btCollisionObject*>(other->m_clientObject);
        // As ours: a pair touching now or at the last step learns nothing from a sweep.
        const Pair pair = Ordered(o->getUserIndex2(), target->getUserIndex2());
        if (std::binary_search(touching_.begin(), touching_.end(), pair) ||
            std::binary_search(touchingBefore_.begin(), touchingBefore_.end(), pair))
            return;
        SweepHits hits(o->getUserIndex2(), swept_);
        // Casts the bullet from its last pose to its present one against the target where it
        // stands now. The cast to a convex shape holds because bullets are spheres.
        btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(o->getCollisionShape()),
                                            from_[o->getUserIndex()], o->getWorldTransform(), target,
                                            target->getCollisionShape(), target->getWorldTransform(), hits,
                                            0);
    };
    btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        // Either proxy of a pair may be the bullet, so both orders are tried; the lambda returns
        // at once when its first body is not one.
        sweep(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        sweep(pairs[i].m_pProxy1, pairs[i].m_pProxy0);
    }
    SortPairs(swept_);
}

}  // namespace bench
