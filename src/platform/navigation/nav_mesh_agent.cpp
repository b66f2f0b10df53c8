/*
 * Forwards an agent's requests to the crowd of its world's navigation system. OnEnable finds the
 * system and joins it; from then on crowdIndex_ tells whether the agent has a place in the crowd,
 * and the queries fall back to plain answers while it is negative. The walking itself is done by
 * the system's update.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/navigation/crowd.h"
#include "platform/navigation/navigation_system.h"

namespace vt {

VT_REFLECT(NavMeshAgent) {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
}

NavMeshAgent::~NavMeshAgent() {
    // A world torn down destroys its objects without callbacks; the system outlives them.
    if (system_) system_->Leave(*this);
}

void NavMeshAgent::OnEnable() {
    system_ = &GetWorld().System<NavigationSystem>();
    system_->Join(*this);
}

void NavMeshAgent::OnDisable() {
    // system_ stays set, so the destructor calls Leave once more, which then finds nothing to
    // remove.
    system_->Leave(*this);
}

Crowd* NavMeshAgent::InCrowd() const {
    // Only the system hands out an index of 0 or more, so system_ is set whenever it is read here.
    return crowdIndex_ >= 0 ? system_->crowd_.get() : nullptr;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    Crowd* crowd = InCrowd();
    if (!crowd || !crowd->RequestMove(crowdIndex_, target)) return false;
    // Kept as asked for, not as the point found on the mesh, so that a rebuilt mesh can plan to it
    // again.
    destination_ = target;
    hasDestination_ = true;
    return true;
}

bool NavMeshAgent::HasPath() const {
    const Crowd* crowd = InCrowd();
    return hasDestination_ && crowd && crowd->HasPath(crowdIndex_);
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination_) return 0;
    if (HasPath()) return InCrowd()->RemainingDistance(crowdIndex_);
    return Distance(GetTransform().Position(), destination_);
}

bool NavMeshAgent::PathPending() const {
    const Crowd* crowd = InCrowd();
    return hasDestination_ && crowd && crowd->PathPending(crowdIndex_);
}

bool NavMeshAgent::IsOnNavMesh() const {
    const Crowd* crowd = InCrowd();
    return crowd && crowd->OnMesh(crowdIndex_);
}

Vec3 NavMeshAgent::Velocity() const {
    const Crowd* crowd = InCrowd();
    return crowd ? crowd->Velocity(crowdIndex_) : Vec3{};
}

bool NavMeshAgent::Warp(Vec3 position) {
    GetTransform().SetPosition(position);
    // Cleared before Place, which would otherwise plan the old destination again from the new
    // position.
    hasDestination_ = false;
    if (!system_ || !IsActiveAndEnabled()) return false;
    system_->Place(*this);
    return IsOnNavMesh();
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (Crowd* crowd = InCrowd()) crowd->ResetMove(crowdIndex_);
}

}  // namespace vt
