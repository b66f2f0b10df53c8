#include "platform/navigation/navigation_system.h"

#include <gtest/gtest.h>

#include "platform/navigation/nav_test_scene.h"

namespace {

using vt::Vec3;

TEST(NavigationSystemTest, SamplePositionFindsTheFloorAndNotTheCarvedOrEmptyParts) {
    test::TestWorld w;
    auto& nav = test::WalledRoom(w);
    struct Case {
        Vec3 probe;
        float maxDistance;
        bool found;
    };
    const Case cases[] = {
        {{3, 1, -4}, 1.5f, true},     // above the floor
        {{3, 1, -4}, 0.5f, false},    // the floor is further than allowed
        {{-2, 0, 0}, 0.3f, false},    // inside the wall's footprint
        {{-2, 0, 0}, 1.5f, true},     // beside the wall
        {{9.9f, 0, 0}, 0.2f, false},  // the rim is kept clear by the agent radius
        {{40, 0, 40}, 5, false},      // nowhere near
    };
    for (const Case& c : cases) {
        Vec3 out{99, 99, 99};
        EXPECT_EQ(nav.SamplePosition(c.probe, c.maxDistance, out), c.found) << c.probe.x << "," << c.probe.z;
        if (!c.found) continue;
        EXPECT_NEAR(out.y, 0, 0.15f);
        EXPECT_LE(vt::Distance(out, c.probe), c.maxDistance);
        // Never on the wall or within an agent radius of it.
        EXPECT_FALSE(out.x < 6.3f && std::abs(out.z) < 0.25f + 0.35f) << out.x << "," << out.z;
    }
}

TEST(NavigationSystemTest, CalculatePathGoesRoundTheWall) {
    test::TestWorld w;
    auto& nav = test::WalledRoom(w);
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav.CalculatePath({0, 0, -5}, {0, 0, 5}, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(vt::Distance(corners.front(), {0, 0, -5}), 0.2f);
    EXPECT_LT(vt::Distance(corners.back(), {0, 0, 5}), 0.2f);
    float length = 0;
    float farthestX = -100;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += vt::Distance(corners[i - 1], corners[i]);
        farthestX = std::max(farthestX, corners[i].x);
    }
    EXPECT_GT(farthestX, 6.2f);
    EXPECT_GT(length, 15.5f);  // the straight line would be 10

    EXPECT_FALSE(nav.CalculatePath({0, 0, -5}, {40, 0, 40}, corners));
    EXPECT_TRUE(corners.empty());
}

TEST(NavigationSystemTest, RotatedBoxesAreTransformedIntoTheWorld) {
    test::TestWorld w;
    // A long thin floor turned 90 degrees runs along x instead of z.
    test::NavBox(w, {0, -0.5f, 0}, {4, 1, 30}, true, 90);
    auto& nav = w->System<vt::NavigationSystem>();
    nav.Rebuild();
    Vec3 out;
    EXPECT_TRUE(nav.SamplePosition({12, 0, 0}, 0.5f, out));
    EXPECT_FALSE(nav.SamplePosition({0, 0, 12}, 0.5f, out));
}

TEST(NavigationSystemTest, ObstaclesOnlyOrNothingGiveNoMesh) {
    test::TestWorld w;
    auto& nav = w->System<vt::NavigationSystem>();
    EXPECT_FALSE(nav.HasNavMesh());
    test::NavBox(w, {0, 1, 0}, {5, 2, 5}, false);
    nav.Rebuild();
    EXPECT_FALSE(nav.HasNavMesh());
    Vec3 out;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 10, out));
}

TEST(NavigationSystemTest, SceneLoadBuildsTheMeshBeforeTheAgentsWake) {
    test::TempDir content;
    const char* scene = R"({ "objects": [
        { "name": "Floor", "position": [0, %Y%, 0],
          "components": [ { "type": "NavMeshSource", "size": [10, 1, 10], "center": [0, -0.5, 0] } ] },
        { "name": "Agent", "position": [1, %Y%, 1], "components": [ { "type": "NavMeshAgent" } ] } ] })";
    for (const char* y : {"0", "5"}) {
        std::string text = scene;
        for (size_t at; (at = text.find("%Y%")) != std::string::npos;) text.replace(at, 3, y);
        content.Write(std::string("scenes/At") + y + ".json", text);
    }
    test::TestWorld w(content.Path());
    // The first load makes the system (through the agent); the second finds it in place.
    for (float y : {0.0f, 5.0f}) {
        w->LoadScene(y == 0 ? "At0" : "At5");
        ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
        auto* agent = w->Find("Agent")->GetComponent<vt::NavMeshAgent>();
        EXPECT_TRUE(agent->IsOnNavMesh());
        EXPECT_NEAR(agent->GetTransform().Position().y, y, 0.15f);
    }
}

}  // namespace
