/*
 * Keeps one mesh, one crowd and the list of enabled agents in step. Rebuild gathers the sources
 * into triangles, replaces mesh and crowd and places the agents again. Update first gives the
 * crowd the parameters of each placed agent, or places it anew if something else moved its object,
 * then steps the crowd and copies the results back to the objects. An agent's crowdIndex_ is valid
 * only for the present crowd and is -1 while it has no place in one.
 */
#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/navigation/crowd.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_source.h"

namespace vt {
namespace {
// Moves of the object smaller than this are rounding in the transform, not a teleport.
constexpr float kMovedEpsilon = 1e-3f;
// Below this horizontal speed the direction of the velocity is too uncertain to turn by.
constexpr float kTurnMinSpeed = 0.05f;
}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {
    agents_.reserve(Crowd::kMaxAgents);
    // Made on first use, often by the first agent of a scene being loaded: that scene's sources exist
    // already.
    Rebuild();
}

NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::Rebuild() {
    NavGeometry geometry;
    for (Component* c : world_.LiveComponents()) {
        auto* source = dynamic_cast<NavMeshSource*>(c);
        if (source && source->IsActiveAndEnabled())
            geometry.AddBox(source->GetTransform(), source->center, source->size, source->walkable);
    }
    // The indices belong to the crowd about to go; left set, they would make Place remove entries
    // from the new one. The crowd was made on the old mesh and goes before it. Destinations are
    // kept even when no mesh results, so a later build can plan them again.
    for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
    crowd_.reset();
    mesh_ = NavMesh::Create(BuildNavMeshData(geometry, settings_));
    if (!mesh_) {
        if (!geometry.Empty()) Log::Warning("navigation: the walkable sources leave no room for an agent");
        return;
    }
    crowd_ = std::make_unique<Crowd>(*mesh_);
    for (NavMeshAgent* agent : agents_) Place(*agent);
}

bool NavigationSystem::SamplePosition(Vec3 position, float maxDistance, Vec3& out) const {
    Vec3 nearest;
    // The corners of the search box lie further away than maxDistance: with a limit of 2, a point
    // offset by 1.5 on two axes is 2.12 away and is refused.
    if (!mesh_ || !mesh_->Nearest(position, {maxDistance, maxDistance, maxDistance}, nearest) ||
        Distance(nearest, position) > maxDistance)
        return false;
    out = nearest;
    return true;
}

bool NavigationSystem::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    if (!mesh_) {
        corners.clear();
        return false;
    }
    return mesh_->FindPath(from, to, Crowd::kPlacementExtents, corners);
}

void NavigationSystem::Join(NavMeshAgent& agent) {
    agents_.push_back(&agent);
    agent.hasDestination_ = false;
    Place(agent);
}

void NavigationSystem::Leave(NavMeshAgent& agent) {
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    // An agent that is disabled and then destroyed comes here twice; the second call ends here.
    if (it == agents_.end()) return;
    agents_.erase(it);
    if (agent.crowdIndex_ >= 0) crowd_->Remove(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.hasDestination_ = false;
}

void NavigationSystem::Place(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) crowd_->Remove(agent.crowdIndex_);
    agent.crowdIndex_ = crowd_ ? crowd_->Add(agent.GetTransform().Position(), {}) : -1;
    if (agent.crowdIndex_ < 0) {
        agent.hasDestination_ = false;
        return;
    }
    ApplyParams(agent);
    agent.placedAt_ = crowd_->Position(agent.crowdIndex_);
    agent.GetTransform().SetPosition(agent.placedAt_);
    if (agent.hasDestination_)
        agent.hasDestination_ = crowd_->RequestMove(agent.crowdIndex_, agent.destination_);
}

void NavigationSystem::ApplyParams(NavMeshAgent& agent) {
    // An agent brakes, as a stopped one does, once it could not stop any later than its stopping distance
    // from the end of its path.
    const int index = agent.crowdIndex_;
    bool arrived = false;
    if (agent.hasDestination_ && agent.stoppingDistance > 0 && crowd_->HasPath(index)) {
        const Vec3 v = crowd_->Velocity(index);
        // Braking from speed v takes v * v / (2 * acceleration): at speed 3.5 and acceleration 8
        // that is 0.77, so with a stopping distance of 1 the agent brakes from 1.77 before the
        // end.
        const float braking = agent.acceleration > 0 ? Dot(v, v) / (2 * agent.acceleration) : 0;
        arrived = crowd_->WithinDistance(index, agent.stoppingDistance + braking);
    }
    const bool halt = agent.isStopped_ || arrived;
    crowd_->SetParams(index, {agent.radius, agent.height, halt ? 0 : agent.speed, agent.acceleration});
}

void NavigationSystem::Follow(NavMeshAgent& agent, float dt) {
    const int index = agent.crowdIndex_;
    if (!crowd_->OnMesh(index)) return;
    Transform& transform = agent.GetTransform();
    agent.placedAt_ = crowd_->Position(index);
    transform.SetPosition(agent.placedAt_);
    const Vec3 v = crowd_->Velocity(index);
    if (!agent.updateRotation || v.x * v.x + v.z * v.z < kTurnMinSpeed * kTurnMinSpeed) return;
    const Vec3 euler = transform.EulerAngles();
    const float step = agent.angularSpeed * dt;
    // atan2 of x over z makes +z heading 0 and +x heading 90 degrees. The turn is limited per
    // step: 120 degrees per second over 0.02 s allows 2.4 degrees.
    const float turn = std::clamp(DeltaAngle(euler.y, std::atan2(v.x, v.z) * kRad2Deg), -step, step);
    transform.SetEulerAngles({euler.x, euler.y + turn, euler.z});
}

void NavigationSystem::Update(float dt) {
    if (!crowd_ || dt <= 0) return;
    for (NavMeshAgent* agent : agents_) {
        // An agent without a place, for example after being moved off the mesh, is passed over
        // until Warp, enabling or Rebuild places it.
        if (agent->crowdIndex_ < 0) continue;
        const Vec3 position = agent->GetTransform().Position();
        if ((position - agent->placedAt_).SqrLength() > kMovedEpsilon * kMovedEpsilon)
            Place(*agent);
        else
            ApplyParams(*agent);
    }
    crowd_->Update(dt);
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ >= 0) Follow(*agent, dt);
    }
}

}  // namespace vt
