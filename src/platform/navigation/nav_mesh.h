#pragma once
// A built Detour navigation mesh and the queries on it. Private to the navigation folder.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace vt {

struct DtVec {
    float v[3];
    explicit DtVec(Vec3 p) : v{p.x, p.y, p.z} {}
    operator const float*() const { return v; }
};
inline Vec3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}

class NavMesh {
public:
    // Takes the tile data; null when Detour refuses it.
    static std::unique_ptr<NavMesh> Create(NavMeshData data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh* Detour() const { return mesh_; }
    // The polygon nearest to p within the box of the given half extents, and the nearest point on it; 0 for
    // none.
    dtPolyRef Nearest(Vec3 p, Vec3 halfExtents, Vec3& out) const;
    // Corners of the straight path, both ends included; true when the path reaches `to`, false when it stops
    // short (corners then lead as close as the mesh allows) or either end is off the mesh (no corners).
    bool FindPath(Vec3 from, Vec3 to, Vec3 halfExtents, std::vector<Vec3>& corners) const;
    // Length of the straight path from `from` to `to` through the given polygons.
    float PathLength(const float* from, const float* to, const dtPolyRef* polys, int count) const;

private:
    NavMesh() = default;
    int StraightPath(const float* from, const float* to, const dtPolyRef* polys, int count) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    // Query buffers, sized once.
    mutable std::vector<dtPolyRef> polys_;
    mutable std::vector<float> straight_;
};

}  // namespace vt
