#pragma once
// The triangles the navigation mesh is built from, in world space.

#include <vector>

#include "platform/core/math.h"

namespace vt {

class Transform;

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    // Floors are rasterised before obstacles, so that an obstacle standing on a floor owns its cells.
    std::vector<int> floorTriangles;
    std::vector<int> obstacleTriangles;

    // Adds the box (local centre and size) placed by the transform, its faces wound outward.
    void AddBox(const Transform& transform, Vec3 center, Vec3 size, bool walkable);
    bool Empty() const { return floorTriangles.empty(); }
};

}  // namespace vt
