#include "platform/navigation/crowd.h"

#include <algorithm>

namespace vt {
namespace {
// Agents wider than this are steered as if they had this radius.
constexpr float kMaxAgentRadius = 2;

dtCrowdAgentParams ToDetour(const CrowdAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = std::clamp(p.radius, 0.0f, kMaxAgentRadius);
    d.height = std::max(p.height, 0.01f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    d.collisionQueryRange = d.radius * 12;
    d.pathOptimizationRange = d.radius * 30;
    d.separationWeight = 2;
    d.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Velocity sampling has nothing to choose from at zero speed; a halted agent just brakes.
    if (d.maxSpeed > 0) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    return d;
}
}  // namespace

Crowd::Crowd(const NavMesh& mesh) : mesh_(mesh), crowd_(dtAllocCrowd()) {
    crowd_->init(kMaxAgents, kMaxAgentRadius, mesh.Detour());
    // Fewer refinement passes than Detour's default: avoidance sampling is most of the crowd's cost, and
    // three passes already steer two agents cleanly past each other.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

Crowd::~Crowd() {
    dtFreeCrowd(crowd_);
}

int Crowd::Add(Vec3 position, const CrowdAgentParams& params) {
    Vec3 placed;
    if (!mesh_.Nearest(position, kPlacementExtents, placed)) return -1;
    const dtCrowdAgentParams p = ToDetour(params);
    return crowd_->addAgent(DtVec(placed), &p);
}

void Crowd::Remove(int index) {
    crowd_->removeAgent(index);
}

void Crowd::SetParams(int index, const CrowdAgentParams& params) {
    const dtCrowdAgentParams p = ToDetour(params);
    crowd_->updateAgentParameters(index, &p);
}

bool Crowd::RequestMove(int index, Vec3& target) {
    const dtPolyRef ref = mesh_.Nearest(target, kPlacementExtents, target);
    return ref && crowd_->requestMoveTarget(index, ref, DtVec(target));
}

void Crowd::ResetMove(int index) {
    crowd_->resetMoveTarget(index);
}

void Crowd::Update(float dt) {
    crowd_->update(dt, nullptr);
}

bool Crowd::PathPending(int index) const {
    const unsigned char s = Agent(index).targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float Crowd::CornersLength(const dtCrowdAgent& agent, bool& reachesEnd) const {
    // The steering corners were found before this step's move; measuring from the new position keeps them
    // exact along a straight stretch.
    const dtPathCorridor& corridor = agent.corridor;
    Vec3 from = FromDt(agent.npos);
    if (agent.ncorners == 0) {
        reachesEnd = true;
        return Distance(from, FromDt(corridor.getTarget()));
    }
    float length = 0;
    for (int i = 0; i < agent.ncorners; ++i) {
        const Vec3 corner = FromDt(&agent.cornerVerts[i * 3]);
        length += Distance(from, corner);
        from = corner;
    }
    reachesEnd = (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    return length;
}

float Crowd::RemainingDistance(int index) const {
    const dtCrowdAgent& agent = Agent(index);
    bool reachesEnd = false;
    const float near = CornersLength(agent, reachesEnd);
    if (reachesEnd) return near;
    const dtPathCorridor& corridor = agent.corridor;
    return mesh_.PathLength(agent.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount());
}

bool Crowd::WithinDistance(int index, float distance) const {
    bool reachesEnd = false;
    const float near = CornersLength(Agent(index), reachesEnd);
    if (near > distance) return false;
    return reachesEnd || RemainingDistance(index) <= distance;
}

}  // namespace vt
