#pragma once
// How the navigation mesh is built: the agent it is made for and the resolution of the voxel grid.

namespace vt {

struct NavigationSettings {
    float agentRadius = 0.4f;  // walls and obstacles are kept this far from the walkable area
    float agentHeight = 1.8f;  // clearance an agent needs under overhangs
    float agentClimb = 0.4f;   // highest step an agent walks up
    float agentSlope = 45;     // steepest walkable floor, degrees
    float cellSize = 0.2f;     // horizontal voxel size; half the radius keeps narrow gaps open
    float cellHeight = 0.1f;
};

}  // namespace vt
