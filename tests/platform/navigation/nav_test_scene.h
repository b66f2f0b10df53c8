#pragma once
// Builders for navigation tests: boxes of floor and wall, and agents standing on them.

#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/navigation_system.h"
#include "support/test_world.h"

namespace test {

inline vt::GameObject& NavBox(TestWorld& w, vt::Vec3 position, vt::Vec3 size, bool walkable, float yaw = 0) {
    auto& go = w.Create(walkable ? "Floor" : "Wall");
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetEulerAngles({0, yaw, 0});
    auto& source = go.AddComponent<vt::NavMeshSource>();
    source.size = size;
    source.walkable = walkable;
    return go;
}

inline vt::NavMeshAgent& NavAgent(TestWorld& w, vt::Vec3 position) {
    auto& go = w.Create("Agent");
    go.GetTransform().SetPosition(position);
    return go.AddComponent<vt::NavMeshAgent>();
}

// A 20 x 20 floor with its top at y = 0, split at z = 0 by a wall from x = -10 to x = 6: the way from one
// half to the other goes round the wall's end.
inline vt::NavigationSystem& WalledRoom(TestWorld& w) {
    NavBox(w, {0, -0.5f, 0}, {20, 1, 20}, true);
    NavBox(w, {-2, 1, 0}, {16, 2, 0.5f}, false);
    auto& nav = w->System<vt::NavigationSystem>();
    nav.Rebuild();
    return nav;
}

inline float Horizontal(vt::Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace test
