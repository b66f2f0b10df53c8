#pragma once
// The navigation service of a world: builds the navigation mesh from the scene's NavMeshSources when it is
// created, when a scene loads (before any Awake) and on request, answers queries on it and steps the agents
// after the per-frame callbacks.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_settings.h"

namespace vt {

class Crowd;
class NavMesh;
class NavMeshAgent;

class NavigationSystem final : public WorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // Read by the next build.
    NavigationSettings& Settings() { return settings_; }
    // Builds the mesh from the active, enabled NavMeshSources and places every enabled agent onto it; their
    // paths are planned again on the new mesh.
    void Rebuild();
    bool HasNavMesh() const { return mesh_ != nullptr; }

    // The point of the mesh nearest to `position` within `maxDistance`.
    bool SamplePosition(Vec3 position, float maxDistance, Vec3& out) const;
    // Corners of the shortest path, both ends included (each placed onto the mesh). False when the path
    // does not reach `to`; the corners then lead as close as the mesh allows, or are empty when an end is
    // off the mesh.
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    void BeforeSceneAwake() override { Rebuild(); }
    void Update(float dt) override;

private:
    friend class NavMeshAgent;
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    // Puts the agent into the crowd at its object's position, planning its destination again.
    void Place(NavMeshAgent& agent);
    void ApplyParams(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent, float dt);

    World& world_;
    NavigationSettings settings_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;
    std::vector<NavMeshAgent*> agents_;  // enabled agents, in the order they were enabled
};

}  // namespace vt
