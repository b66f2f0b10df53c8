// One physics step of a busy room: 30 agent capsules (kinematic bodies moved by their code), 300 bullets
// (small kinematic triggers moved by their code every step) and 60 static boxes. The same colliders in a
// bare Bullet world, stepped directly and filtered to the same pairs, are the baseline to read the cost of
// our layer against: pose sync, trigger gathering, the sweeps of fast triggers and the event delivery.
// Both report heap allocations per steady-state step: through operator new, and inside Bullet.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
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

// Bullet allocates through its own hooks, not operator new.
std::atomic<size_t> g_bulletAllocations{0};
void* CountedBulletAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}
[[maybe_unused]] const bool g_hooked = [] {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    return true;
}();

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

void Report(benchmark::State& state, size_t newCalls, size_t bulletCalls) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["new_per_step"] = static_cast<double>(newCalls) / steps;
    state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletCalls) / steps;
}

// Our layer, driven the way the world drives it each fixed step.
void BM_PhysicsWorldStep(benchmark::State& state) {
    const Room room;
    vt::World world;
    auto& physics = world.System<vt::PhysicsWorld>();
    auto& assets = world.GetAssets();
    for (const auto& b : room.boxes) {
        auto& go = world.CreateObject("Box");
        go.layer = assets.LayerIndex("Wall");
        go.GetTransform().SetPosition(b.position);
        go.AddComponent<vt::BoxCollider>().size = b.size;
    }
    std::vector<vt::Transform*> agents;
    for (int i = 0; i < kAgents; ++i) {
        auto& go = world.CreateObject("Agent");
        go.layer = assets.LayerIndex("Enemy");
        go.GetTransform().SetPosition(room.agentCentres[i]);
        go.AddComponent<vt::Rigidbody>().isKinematic = true;
        auto& capsule = go.AddComponent<vt::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        agents.push_back(&go.GetTransform());
    }
    std::vector<vt::Transform*> bullets;
    std::vector<vt::Vec3> positions = room.bulletStarts, velocities = room.bulletVelocities;
    for (int i = 0; i < kBullets; ++i) {
        auto& go = world.CreateObject("Bullet");
        go.layer = assets.LayerIndex("Bullet");
        go.GetTransform().SetPosition(positions[i]);
        go.AddComponent<vt::Rigidbody>().isKinematic = true;
        auto& sphere = go.AddComponent<vt::SphereCollider>();
        sphere.radius = 0.05f;
        sphere.isTrigger = true;
        bullets.push_back(&go.GetTransform());
    }

    int step = 0;
    auto oneStep = [&] {
        for (int i = 0; i < kAgents; ++i)
            agents[i]->SetPosition(Room::AgentAt(room.agentCentres[i], step, i));
        for (int i = 0; i < kBullets; ++i) {
            Room::Fly(positions[i], velocities[i]);
            bullets[i]->SetPosition(positions[i]);
        }
        physics.FixedStep(kStep);
        physics.AfterFixedStep();
        ++step;
    };
    for (int i = 0; i < kWarmUpSteps; ++i) oneStep();
    test::AllocationCounter stepAllocations;
    const size_t bulletBefore = g_bulletAllocations.load();
    for (auto _ : state) oneStep();
    Report(state, stepAllocations.Count(), g_bulletAllocations.load() - bulletBefore);
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

// The same colliders straight in Bullet: bullets pair with agents and walls, nothing else pairs.
void BM_BareBulletStep(benchmark::State& state) {
    const Room room;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setForceUpdateAllAabbs(false);
    enum : int { kBulletGroup = 1, kAgentGroup = 2, kWallGroup = 4 };

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> objects;
    auto add = [&](btCollisionShape* shape, vt::Vec3 at, bool kinematic, bool trigger, int group, int mask) {
        shapes.emplace_back(shape);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        if (kinematic) {
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (trigger)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(body.get(), group, mask);
        objects.push_back(std::move(body));
        return objects.back().get();
    };
    for (const auto& b : room.boxes) {
        add(new btBoxShape(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f), b.position, false, false,
            kWallGroup, kBulletGroup);
    }
    std::vector<btRigidBody*> agents, bullets;
    for (int i = 0; i < kAgents; ++i) {
        agents.push_back(add(new btCapsuleShape(0.4f, 1.0f), room.agentCentres[i], true, false, kAgentGroup,
                             kBulletGroup));
    }
    std::vector<vt::Vec3> positions = room.bulletStarts, velocities = room.bulletVelocities;
    for (int i = 0; i < kBullets; ++i) {
        bullets.push_back(
            add(new btSphereShape(0.05f), positions[i], true, true, kBulletGroup, kAgentGroup | kWallGroup));
    }

    int step = 0;
    auto place = [](btRigidBody* body, vt::Vec3 p) {
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    };
    auto oneStep = [&] {
        for (int i = 0; i < kAgents; ++i) place(agents[i], Room::AgentAt(room.agentCentres[i], step, i));
        for (int i = 0; i < kBullets; ++i) {
            Room::Fly(positions[i], velocities[i]);
            place(bullets[i], positions[i]);
        }
        world.stepSimulation(kStep, 0, kStep);
        ++step;
    };
    for (int i = 0; i < kWarmUpSteps; ++i) oneStep();
    test::AllocationCounter stepAllocations;
    const size_t bulletBefore = g_bulletAllocations.load();
    for (auto _ : state) oneStep();
    Report(state, stepAllocations.Count(), g_bulletAllocations.load() - bulletBefore);
    for (auto& o : objects) world.removeRigidBody(o.get());
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
