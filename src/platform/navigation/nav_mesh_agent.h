#pragma once
// Walks its object over the navigation mesh toward a destination, steered around walls and other agents.
// The agent owns the object's position while it is enabled and on the mesh; disabling the component takes
// it out of the crowd and leaves the transform alone.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class Crowd;
class NavigationSystem;

class NavMeshAgent final : public Component {
    VT_TYPE(NavMeshAgent, Component)

public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.4f;
    float height = 1.8f;
    bool updateRotation = true;  // turn the object toward the way it walks

    ~NavMeshAgent() override;

    // Plans a path to the point of the mesh nearest to the target; false when the agent is off the mesh or
    // the target is not near the mesh (the old path is then kept).
    bool SetDestination(Vec3 target);
    Vec3 Destination() const { return destination_; }
    bool HasPath() const;
    // Distance left along the path; the straight distance while the path is still being planned; 0 without a
    // destination.
    float RemainingDistance() const;
    bool PathPending() const;
    // A stopped agent brakes and stands but keeps its path, so that it walks on when released.
    bool IsStopped() const { return isStopped_; }
    void SetStopped(bool stopped) { isStopped_ = stopped; }
    bool IsOnNavMesh() const;
    Vec3 Velocity() const;
    // Moves the object to the position (placed onto the mesh) and drops the path; true when on the mesh.
    bool Warp(Vec3 position);
    void ResetPath();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    Crowd* InCrowd() const;

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    bool isStopped_ = false;
    bool hasDestination_ = false;
    Vec3 destination_;
    Vec3 placedAt_;  // where the agent last put the object; any other position means someone moved it
};

}  // namespace vt
