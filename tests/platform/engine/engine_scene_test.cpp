// A scene authored in content that uses every engine component, and a scene of falling bodies and
// walking agents played twice from the same seed.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace {

TEST(EngineScene, EveryEngineComponentIsReachableFromContent) {
    const char* types[] = {"BoxCollider",    "SphereCollider",  "CapsuleCollider", "Rigidbody",
                           "NavMeshSource",  "NavMeshAgent",    "Animator",        "AudioSource",
                           "Canvas",         "RectTransform",   "Image",           "Text",
                           "Button",         "GridLayoutGroup", "PointerArea",     "TextMesh",
                           "SpriteRenderer", "ParticleEffect",  "MeshRenderer",    "SkinnedMeshRenderer",
                           "Camera",         "CameraNoise",     "VirtualCamera",   "CameraSwitcher"};
    std::string objects;
    for (const char* t : types) {
        if (!objects.empty()) objects += ",";
        // Each object is named after its only component type, so one string serves below both to
        // find the object and to look up the type.
        objects += std::string(R"({ "name": ")") + t + R"(", "components": [ { "type": ")" + t + R"(" } ] })";
    }
    test::TempDir content;
    content.Write("scenes/All.json", "{ \"objects\": [" + objects + "] }");
    test::TestWorld w(content.Path());
    w->LoadScene("All");
    // The streamed text is evaluated only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
    for (const char* t : types) {
        vt::GameObject* go = w->Find(t);
        ASSERT_NE(go, nullptr) << t;
        EXPECT_NE(go->GetComponent(*vt::Reflection::Find(t)), nullptr) << t;
    }
    w.Frames(10);  // every system steps its component once without a partner present
}

// Positions of every object after a few seconds, as one hash.
uint64_t PlayBodiesAndAgents(uint64_t seed) {
    // The seed reaches the scene only through the world's generator. Every random value below is
    // drawn from it in a fixed order, and adding or moving a draw changes all that follow.
    test::TestWorld w(VANTORRA_CONTENT_DIR, seed);
    auto& floor = w.Create("Floor");
    // The floor is 1 high and centred at -0.5, which puts its top at y = 0, the height used for
    // the agents and their destinations.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<vt::BoxCollider>().size = {40, 1, 40};
    floor.AddComponent<vt::NavMeshSource>().size = {40, 1, 40};
    for (int i = 0; i < 10; ++i) {
        auto& box = w.Create("Box");
        // A braced list is evaluated left to right, so x is always drawn before z. Heights run
        // from 2 to 11, one unit apart.
        box.GetTransform().SetPosition(
            {w->Rng().Range(-5.0f, 5.0f), 2.0f + static_cast<float>(i), w->Rng().Range(-5.0f, 5.0f)});
        box.AddComponent<vt::BoxCollider>();
        box.AddComponent<vt::Rigidbody>();
    }
    // The mesh is built before any agent is created, so there is a surface for them to be placed
    // on.
    w->System<vt::NavigationSystem>().Rebuild();
    std::vector<vt::NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        auto& a = w.Create("Agent");
        a.GetTransform().SetPosition({-10.0f + 4.0f * static_cast<float>(i), 0, -10});
        agents.push_back(&a.AddComponent<vt::NavMeshAgent>());
    }
    w.Frames(1);
    for (auto* a : agents) a->SetDestination({w->Rng().Range(-10.0f, 10.0f), 0, 10});
    w.Advance(4);
    uint64_t hash = 1469598103934665603ull;
    for (auto& o : w->Objects()) {
        vt::Vec3 p = o->GetTransform().Position();
        uint32_t bits[3];
        // Copies the raw bits of three floats, so Vec3 must begin with x, y and z packed together.
        // Even a difference in the last bit of one coordinate alters the hash.
        std::memcpy(bits, &p, sizeof bits);
        // Multiplying after each xor makes the result depend on the order of the values, and so on
        // the order of the world's objects.
        for (uint32_t b : bits) hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

TEST(EngineScene, SameSeedPlaysTheSameScene) {
    EXPECT_EQ(PlayBodiesAndAgents(7), PlayBodiesAndAgents(7));
    // Guards the check above: a hash that ignored the positions, or a scene that ignored the seed,
    // would pass it but fail here.
    EXPECT_NE(PlayBodiesAndAgents(7), PlayBodiesAndAgents(8));
}

}  // namespace
