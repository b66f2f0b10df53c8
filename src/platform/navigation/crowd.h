#pragma once
// The Detour crowd that steers every agent on one navigation mesh: paths, avoidance of walls and of each
// other. Private to the navigation folder; agents are addressed by their crowd index.

#include <DetourCrowd.h>

#include "platform/core/math.h"
#include "platform/navigation/nav_mesh.h"

namespace vt {

struct CrowdAgentParams {
    float radius = 0.4f;
    float height = 1.8f;
    float speed = 3.5f;
    float acceleration = 8;
};

class Crowd {
public:
    static constexpr int kMaxAgents = 128;
    // How far from the mesh an agent or a destination may be and still be placed onto it.
    static constexpr Vec3 kPlacementExtents{2, 2, 2};

    explicit Crowd(const NavMesh& mesh);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // Places an agent at the point of the mesh nearest to `position`; -1 when none is near or the crowd is
    // full.
    int Add(Vec3 position, const CrowdAgentParams& params);
    void Remove(int index);
    void SetParams(int index, const CrowdAgentParams& params);
    // Steers toward the point of the mesh nearest to `target` (written back); false when none is near.
    bool RequestMove(int index, Vec3& target);
    void ResetMove(int index);
    void Update(float dt);

    Vec3 Position(int index) const { return FromDt(Agent(index).npos); }
    Vec3 Velocity(int index) const { return FromDt(Agent(index).vel); }
    bool OnMesh(int index) const { return Agent(index).state != DT_CROWDAGENT_STATE_INVALID; }
    bool PathPending(int index) const;
    bool HasPath(int index) const { return Agent(index).targetState == DT_CROWDAGENT_TARGET_VALID; }
    // Distance along the path to its end; only meaningful while HasPath.
    float RemainingDistance(int index) const;
    // Whether the end of the path is within `distance`, measuring the whole path only when the next
    // corners do not already settle it.
    bool WithinDistance(int index, float distance) const;

private:
    const dtCrowdAgent& Agent(int index) const { return *crowd_->getAgent(index); }
    float CornersLength(const dtCrowdAgent& agent, bool& reachesEnd) const;

    const NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
};

}  // namespace vt
