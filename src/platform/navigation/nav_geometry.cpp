#include "platform/navigation/nav_geometry.h"

#include <utility>

#include "platform/core/transform.h"

namespace vt {
namespace {
// Corner i of a box has x, y, z from bits 0, 1, 2 of i; each face lists its corners in cyclic order.
struct Face {
    int corners[4];
    Vec3 axis;
};
constexpr Face kFaces[6] = {
    {{0, 4, 6, 2}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},  {{0, 1, 5, 4}, {0, -1, 0}},
    {{2, 6, 7, 3}, {0, 1, 0}},  {{0, 2, 3, 1}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
};
}  // namespace

void NavGeometry::AddBox(const Transform& transform, Vec3 center, Vec3 size, bool walkable) {
    const int base = static_cast<int>(vertices.size() / 3);
    Vec3 world[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        world[i] = transform.TransformPoint(center + Scale(corner, size));
        vertices.insert(vertices.end(), {world[i].x, world[i].y, world[i].z});
    }
    const Vec3 origin = transform.TransformPoint(center);
    auto& out = walkable ? floorTriangles : obstacleTriangles;
    for (const Face& face : kFaces) {
        // The image of the local axis stays outward under any placement, mirrored or flattened boxes
        // included.
        const Vec3 outward = transform.TransformPoint(center + face.axis) - origin;
        for (int t = 0; t < 2; ++t) {
            int a = face.corners[0], b = face.corners[1 + t], c = face.corners[2 + t];
            if (Dot(Cross(world[b] - world[a], world[c] - world[a]), outward) < 0) std::swap(b, c);
            out.insert(out.end(), {base + a, base + b, base + c});
        }
    }
}

}  // namespace vt
