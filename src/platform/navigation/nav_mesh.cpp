/*
 * Wraps one Detour tile and its query object. Create builds both and sizes the buffers the queries
 * fill; FindPath snaps both ends with Nearest, searches for a corridor of polygons and has
 * StraightPath turn it into corner points. These const calls write to shared mutable buffers, so
 * one mesh serves one query at a time, and corners must be copied out before the next.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourAlloc.h>

namespace vt {
namespace {
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxSearchNodes = 2048;
}  // namespace

std::unique_ptr<NavMesh> NavMesh::Create(NavMeshData data) {
    if (!data.data) return nullptr;
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh_ = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the tile data to the mesh only when init succeeds, so a failure here
    // has to free it. From then on the mesh frees it, which covers the query failure below.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data.data, data.size, DT_TILE_FREE_DATA))) {
        dtFree(data.data);
        return nullptr;
    }
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, kMaxSearchNodes))) return nullptr;
    nav->polys_.resize(kMaxPathPolys);
    nav->straight_.resize(kMaxPathPolys * 3);
    return nav;
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

dtPolyRef NavMesh::Nearest(Vec3 p, Vec3 halfExtents, Vec3& out) const {
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour also reports success when the box holds no polygon and leaves ref at 0, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(DtVec(p), DtVec(halfExtents), &filter_, &ref, nearest)) ||
        !ref)
        return 0;
    out = FromDt(nearest);
    return ref;
}

bool NavMesh::FindPath(Vec3 from, Vec3 to, Vec3 halfExtents, std::vector<Vec3>& corners) const {
    corners.clear();
    Vec3 start, end;
    const dtPolyRef startRef = Nearest(from, halfExtents, start);
    const dtPolyRef endRef = Nearest(to, halfExtents, end);
    if (!startRef || !endRef) return false;
    int count = 0;
    const DtVec startPos(start), endPos(end);
    if (dtStatusFailed(query_->findPath(startRef, endRef, startPos, endPos, &filter_, polys_.data(), &count,
                                        kMaxPathPolys)) ||
        count == 0)
        return false;
    // Detour also succeeds with a partial corridor when the goal cannot be reached; the last
    // polygon tells the two apart.
    const bool complete = polys_[count - 1] == endRef;
    // A partial path ends at the point of its last polygon nearest to the goal.
    float goal[3] = {end.x, end.y, end.z};
    if (!complete) query_->closestPointOnPoly(polys_[count - 1], endPos, goal, nullptr);
    const int n = StraightPath(startPos, goal, polys_.data(), count);
    for (int i = 0; i < n; ++i) corners.push_back(FromDt(&straight_[i * 3]));
    return complete;
}

float NavMesh::PathLength(const float* from, const float* to, const dtPolyRef* polys, int count) const {
    const int n = StraightPath(from, to, polys, count);
    float length = 0;
    for (int i = 1; i < n; ++i)
        length += Distance(FromDt(&straight_[(i - 1) * 3]), FromDt(&straight_[i * 3]));
    return length;
}

int NavMesh::StraightPath(const float* from, const float* to, const dtPolyRef* polys, int count) const {
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(from, to, polys, count, straight_.data(), nullptr, nullptr,
                                                &n, kMaxPathPolys)))
        return 0;
    return n;
}

}  // namespace vt
