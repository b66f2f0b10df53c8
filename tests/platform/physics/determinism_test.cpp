#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/physics/physics_test_util.h"

namespace {

using namespace physics_test;
using vt::Vec3;

// Walks a circle and turns to face along it, or (`spins` false) keeps its heading; one step at a time, as
// agents and bullets move in their own code.
class Walker : public vt::Component {
    VT_TYPE(Walker, vt::Component)

public:
    Vec3 centre;
    float radius = 2, speed = 1.5f, phase = 0;
    bool spins = true;

protected:
    void FixedUpdate() override {
        phase += speed * GetWorld().FixedDeltaTime();
        GetTransform().SetPosition(centre + Vec3{radius * std::cos(phase), 0, radius * std::sin(phase)});
        if (spins) GetTransform().SetEulerAngles({0, -phase * vt::kRad2Deg, 0});
    }
};

// Flies straight and bounces off the walls of a square room.
class Bouncer : public vt::Component {
    VT_TYPE(Bouncer, vt::Component)

public:
    Vec3 velocity, centre;
    float halfRoom = 8;

protected:
    void FixedUpdate() override {
        Vec3 p = GetTransform().Position() + velocity * GetWorld().FixedDeltaTime();
        if (std::fabs(p.x - centre.x) > halfRoom) velocity.x = -velocity.x;
        if (std::fabs(p.z - centre.z) > halfRoom) velocity.z = -velocity.z;
        GetTransform().SetPosition(p);
    }
};

VT_REFLECT(Walker) {}
VT_REFLECT(Bouncer) {}

// Everything the simulation decides, frame by frame: the poses and velocities of every body and the
// trigger calls (sorted within a frame, as their order follows collider ids, which depend on what ran
// before in the process).
struct Trace {
    std::vector<float> numbers;
    std::vector<std::string> events;

    uint64_t Digest() const {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        auto mix = [&h](const void* data, size_t size) {
            for (size_t i = 0; i < size; ++i)
                h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
        };
        for (float f : numbers) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            mix(&bits, sizeof bits);
        }
        for (const std::string& e : events) mix(e.data(), e.size() + 1);
        return h;
    }
};

// A small busy room: static walls, pillars and a trigger zone; kinematic agents walking (some turning) with
// a trigger on a child; fast bullets bouncing between the walls; boxes, a two-part body and balls falling
// and rolling into the agents.
class Room {
public:
    Room() {
        auto& floor = AddCollider<vt::BoxCollider>(w, "Floor", {0, -0.5f, 0});
        floor.size = {20, 1, 20};
        for (int side = 0; side < 4; ++side) {
            const float s = side < 2 ? 1.0f : -1.0f;
            const bool alongX = side % 2 == 0;
            auto& wall = AddCollider<vt::BoxCollider>(w, "Wall" + std::to_string(side),
                                                      alongX ? Vec3{0, 1, 9 * s} : Vec3{9 * s, 1, 0});
            wall.size = alongX ? Vec3{18, 2, 0.2f} : Vec3{0.2f, 2, 18};
        }
        for (int i = 0; i < 6; ++i) {
            auto& pillar = AddCollider<vt::BoxCollider>(
                w, "Pillar" + std::to_string(i),
                {-5.0f + 5.0f * static_cast<float>(i % 3), 1, i < 3 ? -3.0f : 3.0f});
            pillar.size = {0.6f, 2, i % 2 ? 0.1f : 0.6f};
            pillar.GetTransform().SetEulerAngles({0, 20.0f * static_cast<float>(i), 0});
        }
        auto& zone = AddCollider<vt::BoxCollider>(w, "Zone", {0, 1, 0}, 0, true);
        zone.size = {3, 2, 3};
        Listen(zone, log);

        for (int i = 0; i < 6; ++i) {
            auto& agent = AddCollider<vt::CapsuleCollider>(w, "Agent" + std::to_string(i), {});
            agent.radius = 0.4f;
            agent.height = 1.8f;
            agent.center = {0, 0.9f, 0};
            bodies.push_back(&AddBody(agent, true));
            Listen(agent, log);
            auto& walker = agent.GetGameObject().AddComponent<Walker>();
            walker.centre = {-4.0f + 4.0f * static_cast<float>(i % 3), 0, i < 3 ? -6.0f : 6.0f};
            walker.phase = static_cast<float>(i);
            walker.spins = i % 2 == 0;
            auto& sense = AddCollider<vt::SphereCollider>(w, "Sense" + std::to_string(i), {}, 0, true,
                                                          &agent.GetTransform());
            sense.radius = 1.2f;
            sense.center = {0, 0.9f, 0};
            Listen(sense, log);
        }
        for (int i = 0; i < 40; ++i) {
            const float a = 0.37f * static_cast<float>(i);
            auto& bullet = AddCollider<vt::SphereCollider>(
                w, "Bullet" + std::to_string(i), {-7.0f + 0.35f * static_cast<float>(i), 1, -7.5f}, 0, true);
            bullet.radius = 0.05f;
            bodies.push_back(&AddBody(bullet, true));
            Listen(bullet, log);
            bullet.GetGameObject().AddComponent<Bouncer>().velocity = {40 * std::cos(a), 0, 40 * std::sin(a)};
        }
        for (int i = 0; i < 4; ++i) {
            auto& box = AddCollider<vt::BoxCollider>(w, "Box" + std::to_string(i),
                                                     {-3.0f + 2.0f * static_cast<float>(i), 2.0f + i, 0.5f});
            box.GetTransform().SetEulerAngles({10.0f * i, 25.0f * i, 0});
            dynamic.push_back(&AddBody(box, false));
        }
        auto& crate = w.Create("Crate");
        crate.GetTransform().SetPosition({0, 4, -1});
        dynamic.push_back(&crate.AddComponent<vt::Rigidbody>());
        AddCollider<vt::BoxCollider>(w, "CrateLeft", {-0.4f, 4, -1}, 0, false, &crate.GetTransform());
        AddCollider<vt::SphereCollider>(w, "CrateRight", {0.5f, 4.2f, -1}, 0, false, &crate.GetTransform());
        for (int i = 0; i < 3; ++i) {
            auto& ball = AddCollider<vt::SphereCollider>(w, "Ball" + std::to_string(i),
                                                         {-6.0f + 6.0f * static_cast<float>(i), 0.5f, -6});
            ball.radius = 0.3f;
            vt::Rigidbody& body = AddBody(ball, false);
            body.velocity = {1.5f - static_cast<float>(i), 0, 2};
            dynamic.push_back(&body);
        }
        bodies.insert(bodies.end(), dynamic.begin(), dynamic.end());
    }

    // Another room far away, of pillars and bullets only, that nothing here ever meets: its contacts come
    // and go among the room's own.
    void AddDistantShootingRange() {
        const Vec3 centre{100, 0, 0};
        for (int i = 0; i < 8; ++i) {
            auto& pillar = AddCollider<vt::BoxCollider>(
                w, "RangePillar",
                centre + Vec3{-6.0f + 4.0f * static_cast<float>(i % 4), 1, i < 4 ? -3.0f : 3.0f});
            pillar.size = {0.6f, 2, 0.6f};
        }
        for (int i = 0; i < 60; ++i) {
            const float a = 0.61f * static_cast<float>(i);
            auto& bullet = AddCollider<vt::SphereCollider>(
                w, "RangeBullet", centre + Vec3{0.2f * static_cast<float>(i) - 6, 1, 0}, 0, true);
            bullet.radius = 0.05f;
            AddBody(bullet, true);
            auto& bouncer = bullet.GetGameObject().AddComponent<Bouncer>();
            bouncer.velocity = {30 * std::cos(a), 0, 30 * std::sin(a)};
            bouncer.centre = centre;
        }
    }

    Trace Run(int frames) {
        Trace trace;
        for (int f = 0; f < frames; ++f) {
            w.Frames(1);
            for (const vt::Rigidbody* body : bodies) {
                const vt::Transform& t = body->GetTransform();
                const Vec3 p = t.Position();
                const vt::Quat q = t.Rotation();
                trace.numbers.insert(trace.numbers.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
                const Vec3 v = body->velocity, av = body->angularVelocity;
                trace.numbers.insert(trace.numbers.end(), {v.x, v.y, v.z, av.x, av.y, av.z});
            }
            std::sort(log.begin(), log.end());
            for (std::string& e : log) trace.events.push_back(std::to_string(f) + ":" + e);
            log.clear();
        }
        return trace;
    }

    test::TestWorld w;
    std::vector<std::string> log;
    std::vector<vt::Rigidbody*> dynamic, bodies;
};

constexpr int kFrames = 240;

TEST(PhysicsDeterminism, TheSameSceneStepsTheSameWayEveryTime) {
    Room first;
    const Trace a = first.Run(kFrames);
    Room second;
    const Trace b = second.Run(kFrames);
    ASSERT_EQ(a.numbers.size(), b.numbers.size());
    for (size_t i = 0; i < a.numbers.size(); ++i) {
        ASSERT_EQ(a.numbers[i], b.numbers[i]) << "pose or velocity " << i << " differs";
    }
    EXPECT_EQ(a.events, b.events);
}

// The order in which the broad phase meets pairs, and which contacts come and go elsewhere, must not change
// how bodies move.
TEST(PhysicsDeterminism, ContactsElsewhereDoNotChangeHowBodiesMove) {
    Room alone;
    const Trace a = alone.Run(kFrames);
    Room beside;
    beside.AddDistantShootingRange();
    const Trace b = beside.Run(kFrames);
    ASSERT_EQ(a.numbers.size(), b.numbers.size());
    for (size_t i = 0; i < a.numbers.size(); ++i) {
        ASSERT_EQ(a.numbers[i], b.numbers[i]) << "pose or velocity " << i << " differs";
    }
    EXPECT_EQ(a.events, b.events);
}

// The digest of the room above as this build of the simulation plays it. A change to the physics layer
// that is meant to keep results (a faster path to the same contacts, events and poses) must keep it; a
// change meant to alter them records the new value here.
TEST(PhysicsDeterminism, TheRoomPlaysAsRecorded) {
    Room room;
    const Trace trace = room.Run(kFrames);
    ASSERT_GT(trace.events.size(), 100u) << "the room must exercise triggers";
    for (const vt::Rigidbody* body : room.dynamic) {
        EXPECT_LT(body->GetTransform().Position().y, 3.0f) << body->GetGameObject().name << " did not fall";
    }
    std::ostringstream digest;
    digest << std::hex << trace.Digest();
    EXPECT_EQ(digest.str(), "68e5113515da7823") << trace.events.size() << " events";
}

}  // namespace
