// One physics step of a busy room: 30 agent capsules (kinematic bodies moved by their code), 300 bullets
// (small kinematic triggers moved by their code every step) and 60 static boxes, against two baselines in
// a bare Bullet world with the same colliders filtered to the same pairs:
//  - minimal: Bullet's step alone, which neither sweeps nor gathers anything;
//  - equal work: the collision work our step does, done straight in Bullet: one pair search per step with
//    bullet bounds stretched over their way since the last step, the sweeps of the moved bullets through
//    their broad-phase pairs (but for pairs touching now or at the last step, whose events a sweep cannot
//    change) and the gathering of touching trigger pairs from the contact manifolds. (Our step also skips
//    the sweeps and narrow-phase searches that bounds show to be empty: shortcuts of its own, not left out
//    work.)
// Our step reports its time against both (vs_minimal, vs_equal_work: the baselines must run first, in the
// same process). Every variant reports heap allocations (of every kind) per steady-state step; the
// baselines also their broad-phase pairs per step.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kAgents = 30;
constexpr int kBullets = 300;
constexpr int kBoxes = 60;
constexpr float kHalfRoom = 20;
constexpr int kWarmUpSteps = 200;

// Deterministic layout and motion shared by both variants.
struct Room {
    struct Box {
        vt::Vec3 position, size;
    };
    std::vector<Box> boxes;
    std::vector<vt::Vec3> agentCentres;
    std::vector<vt::Vec3> bulletStarts, bulletVelocities;

    Room() {
        // Four walls, then pillars on a grid.
        boxes.push_back({{0, 1.5f, kHalfRoom}, {2 * kHalfRoom, 3, 0.5f}});
        boxes.push_back({{0, 1.5f, -kHalfRoom}, {2 * kHalfRoom, 3, 0.5f}});
        boxes.push_back({{kHalfRoom, 1.5f, 0}, {0.5f, 3, 2 * kHalfRoom}});
        boxes.push_back({{-kHalfRoom, 1.5f, 0}, {0.5f, 3, 2 * kHalfRoom}});
        for (int i = 0; boxes.size() < kBoxes; ++i) {
            float x = -16.0f + 4.0f * static_cast<float>(i % 9);
            float z = -16.0f + 5.0f * static_cast<float>(i / 9);
            boxes.push_back({{x, 1, z}, {1, 2, i % 3 == 0 ? 0.1f : 1.0f}});
        }
        for (int i = 0; i < kAgents; ++i) {
            agentCentres.push_back(
                {-15.0f + 6.0f * static_cast<float>(i % 6), 1, -14.0f + 7.0f * static_cast<float>(i / 6)});
        }
        for (int i = 0; i < kBullets; ++i) {
            float a = 0.37f * static_cast<float>(i);
            bulletStarts.push_back(
                {-18.0f + 0.12f * static_cast<float>(i), 1, -18.0f + 0.11f * static_cast<float>(i)});
            bulletVelocities.push_back({40 * std::cos(a), 0, 40 * std::sin(a)});
        }
    }

    // Agents walk circles of radius 2; bullets fly straight and bounce off the room's bounds.
    static vt::Vec3 AgentAt(vt::Vec3 centre, int step, int index) {
        float t = 0.05f * static_cast<float>(step) + static_cast<float>(index);
        return centre + vt::Vec3{2 * std::cos(t), 0, 2 * std::sin(t)};
    }
    static void Fly(vt::Vec3& position, vt::Vec3& velocity) {
        position += velocity * kStep;
        if (std::fabs(position.x) > kHalfRoom - 1) velocity.x = -velocity.x;
        if (std::fabs(position.z) > kHalfRoom - 1) velocity.z = -velocity.z;
    }
};

// Time per step of each variant's last run, for the ratios.
double g_minimalSeconds = 0, g_equalWorkSeconds = 0;

// Runs the steady-state loop: allocations and processor time per step.
template <class Step>
double Measure(benchmark::State& state, Step&& step) {
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    test::AllocationCounter allocations;
    const std::clock_t start = std::clock();
    for (auto _ : state) step();
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocations.Count()) / steps;
    return seconds / steps;
}

// The room straight in Bullet: bullets pair with agents and walls, nothing else pairs.
class BareRoom {
public:
    explicit BareRoom(bool equalWork)
        : equalWork_(equalWork), world_(*this, &dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setForceUpdateAllAabbs(false);
        broadphase_.m_deferedcollide = equalWork;  // as ours: one pair search per step
        for (const auto& b : room_.boxes) {
            Add(new btBoxShape(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f), b.position, false, kWallGroup,
                kBulletGroup);
        }
        for (int i = 0; i < kAgents; ++i) {
            agents_.push_back(
                Add(new btCapsuleShape(0.4f, 1.0f), room_.agentCentres[i], false, kAgentGroup, kBulletGroup));
        }
        positions_ = room_.bulletStarts;
        velocities_ = room_.bulletVelocities;
        for (int i = 0; i < kBullets; ++i) {
            bullets_.push_back(
                Add(new btSphereShape(0.05f), positions_[i], true, kBulletGroup, kAgentGroup | kWallGroup));
            from_.push_back(bullets_.back()->getWorldTransform());
        }
    }
    ~BareRoom() {
        for (auto& o : objects_) world_.removeRigidBody(o.get());
    }

    // Out of line: one symbol per step, so that a profile can count it.
    [[gnu::noinline]] void Step() {
        for (int i = 0; i < kAgents; ++i) Place(agents_[i], Room::AgentAt(room_.agentCentres[i], step_, i));
        for (int i = 0; i < kBullets; ++i) {
            Room::Fly(positions_[i], velocities_[i]);
            Place(bullets_[i], positions_[i]);
        }
        world_.stepSimulation(kStep, 0, kStep);
        pairs_ += static_cast<size_t>(broadphase_.getOverlappingPairCache()->getNumOverlappingPairs());
        if (equalWork_) {
            touching_.swap(touchingBefore_);
            GatherTouching();
            GatherSwept();
            for (int i = 0; i < kBullets; ++i) from_[i] = bullets_[i]->getWorldTransform();
        }
        ++step_;
    }
    size_t Pairs() const { return pairs_; }

private:
    enum : int { kBulletGroup = 1, kAgentGroup = 2, kWallGroup = 4 };
    using Pair = std::pair<int, int>;

    // Bullet's world with the bounds of moving bullets stretched over their way, as our layer does.
    class World final : public btDiscreteDynamicsWorld {
    public:
        World(BareRoom& room, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
              btCollisionConfiguration* c)
            : btDiscreteDynamicsWorld(d, b, s, c), room_(room) {}
        void updateAabbs() override {
            if (!room_.equalWork_) return btDiscreteDynamicsWorld::updateAabbs();
            const btScalar m = gContactBreakingThreshold;
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btCollisionObject* o = m_collisionObjects[i];
                if (!room_.Moves(*o)) {
                    if (o->isActive()) updateSingleAabb(o);
                    continue;
                }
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

    // Collects what a bullet's sweep passes through.
    struct SweepHits final : btCollisionWorld::ConvexResultCallback {
        SweepHits(int self, std::vector<Pair>& out) : self_(self), out_(out) {}
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            out_.push_back(Ordered(self_, r.m_hitCollisionObject->getUserIndex2()));
            return m_closestHitFraction;
        }
        int self_;
        std::vector<Pair>& out_;
    };

    static Pair Ordered(int a, int b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    static void SortPairs(std::vector<Pair>& pairs) {
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    }
    bool Moves(const btCollisionObject& o) const { return o.getUserIndex() >= 0; }

    btRigidBody* Add(btCollisionShape* shape, vt::Vec3 at, bool bullet, int group, int mask) {
        shapes_.emplace_back(shape);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        const bool kinematic = group != kWallGroup;
        if (kinematic) {
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (bullet)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->setUserIndex(bullet ? static_cast<int>(bullets_.size()) : -1);  // its sweep's start
        body->setUserIndex2(static_cast<int>(objects_.size()));               // its name in pairs
        world_.addRigidBody(body.get(), group, mask);
        objects_.push_back(std::move(body));
        return objects_.back().get();
    }
    static void Place(btRigidBody* body, vt::Vec3 p) {
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }

    void GatherTouching() {
        touching_.clear();
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            if (m->getBody0()->hasContactResponse() && m->getBody1()->hasContactResponse()) continue;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                if (m->getContactPoint(j).getDistance() > 1e-3f) continue;
                touching_.push_back(Ordered(m->getBody0()->getUserIndex2(), m->getBody1()->getUserIndex2()));
            }
        }
        SortPairs(touching_);
    }
    void GatherSwept() {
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
            btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(o->getCollisionShape()),
                                                from_[o->getUserIndex()], o->getWorldTransform(), target,
                                                target->getCollisionShape(), target->getWorldTransform(),
                                                hits, 0);
        };
        btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            sweep(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
            sweep(pairs[i].m_pProxy1, pairs[i].m_pProxy0);
        }
        SortPairs(swept_);
    }

    const Room room_;
    const bool equalWork_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    World world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> objects_;
    std::vector<btRigidBody*> agents_, bullets_;
    std::vector<vt::Vec3> positions_, velocities_;
    std::vector<btTransform> from_;  // each bullet's pose at the last step
    std::vector<Pair> touching_, touchingBefore_, swept_;
    int step_ = 0;
    size_t pairs_ = 0;
};

void BareBulletStep(benchmark::State& state, bool equalWork, double& secondsPerStep) {
    BareRoom room(equalWork);
    secondsPerStep = Measure(state, [&room] { room.Step(); });
    state.counters["pairs_per_step"] =
        static_cast<double>(room.Pairs()) / static_cast<double>(state.iterations() + kWarmUpSteps);
}
void BM_BareBulletStep(benchmark::State& state) {
    BareBulletStep(state, false, g_minimalSeconds);
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);
void BM_EqualWorkBulletStep(benchmark::State& state) {
    BareBulletStep(state, true, g_equalWorkSeconds);
}
BENCHMARK(BM_EqualWorkBulletStep)->Unit(benchmark::kMicrosecond);

// Our layer, driven the way the world drives it each fixed step.
class OurRoom {
public:
    OurRoom() : physics_(world_.System<vt::PhysicsWorld>()) {
        auto& assets = world_.GetAssets();
        for (const auto& b : room_.boxes) {
            auto& go = world_.CreateObject("Box");
            go.layer = assets.LayerIndex("Wall");
            go.GetTransform().SetPosition(b.position);
            go.AddComponent<vt::BoxCollider>().size = b.size;
        }
        for (int i = 0; i < kAgents; ++i) {
            auto& go = world_.CreateObject("Agent");
            go.layer = assets.LayerIndex("Enemy");
            go.GetTransform().SetPosition(room_.agentCentres[i]);
            go.AddComponent<vt::Rigidbody>().isKinematic = true;
            auto& capsule = go.AddComponent<vt::CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            agents_.push_back(&go.GetTransform());
        }
        positions_ = room_.bulletStarts;
        velocities_ = room_.bulletVelocities;
        for (int i = 0; i < kBullets; ++i) {
            auto& go = world_.CreateObject("Bullet");
            go.layer = assets.LayerIndex("Bullet");
            go.GetTransform().SetPosition(positions_[i]);
            go.AddComponent<vt::Rigidbody>().isKinematic = true;
            auto& sphere = go.AddComponent<vt::SphereCollider>();
            sphere.radius = 0.05f;
            sphere.isTrigger = true;
            bullets_.push_back(&go.GetTransform());
        }
    }

    [[gnu::noinline]] void Step() {
        for (int i = 0; i < kAgents; ++i)
            agents_[i]->SetPosition(Room::AgentAt(room_.agentCentres[i], step_, i));
        for (int i = 0; i < kBullets; ++i) {
            Room::Fly(positions_[i], velocities_[i]);
            bullets_[i]->SetPosition(positions_[i]);
        }
        physics_.FixedStep(kStep);
        physics_.AfterFixedStep();
        ++step_;
    }

private:
    const Room room_;
    vt::World world_;
    vt::PhysicsWorld& physics_;
    std::vector<vt::Transform*> agents_, bullets_;
    std::vector<vt::Vec3> positions_, velocities_;
    int step_ = 0;
};

void BM_PhysicsWorldStep(benchmark::State& state) {
    OurRoom room;
    const double seconds = Measure(state, [&room] { room.Step(); });
    if (g_minimalSeconds > 0) state.counters["vs_minimal"] = seconds / g_minimalSeconds;
    if (g_equalWorkSeconds > 0) state.counters["vs_equal_work"] = seconds / g_equalWorkSeconds;
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
