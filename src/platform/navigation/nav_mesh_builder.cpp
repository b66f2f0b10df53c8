/*
 * Turns world-space triangles into one Detour tile by running Recast's stages in order:
 * heightfield, filters, compact heightfield, erosion, regions, contours, polygons and height
 * detail. Each stage needs the results before it; when one fails, the smart pointers free what
 * exists and empty data is returned. Recast takes the agent's sizes in whole cells, Detour takes
 * them in world units.
 */
#include "platform/navigation/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vt {
namespace {
// Recast's intermediate results, each freed by its own function.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

constexpr int kVertsPerPoly = 6;
}  // namespace

NavMeshData BuildNavMeshData(const NavGeometry& geometry, const NavigationSettings& s) {
    if (geometry.Empty()) return {};
    rcContext ctx(false);
    const float* verts = geometry.vertices.data();
    const int vertCount = static_cast<int>(geometry.vertices.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Clearance and radius round up and climb rounds down, so that the grid does not grant more
    // than the agent can do. With cells 0.1 high and 0.2 wide, a height of 1.75 becomes 18 cells,
    // a climb of 0.45 becomes 4 and a radius of 0.3 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells: at a cell size of 0.2, isolated regions under 64 cells (2.56 square units)
    // are dropped, and those under 400 cells (16 square units) are merged into neighbours where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    // Obstacles count towards the bounds too. With a cell height of 0.1, a lowest point of -0.5
    // becomes -0.499 below; a floor at 0 then lies 4.99 levels up, rounds to 5 and ends at 0.001.
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    // Recast rounds span tops up to the next grid level. Levels sitting just above multiples of the cell
    // height keep a floor authored at such a height (0, 0.5, 2.3...) at its own height, not a cell higher.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch + 0.01f * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    const auto& floors = geometry.floorTriangles;
    const auto& obstacles = geometry.obstacleTriangles;
    std::vector<unsigned char> areas(floors.size() / 3, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, floors.data(),
                            static_cast<int>(areas.size()), areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, floors.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return {};
    // Obstacles are not marked walkable, so their spans carry the null area. Where one overlaps a
    // floor span and rises more than walkableClimb above it, the merged span becomes unwalkable.
    areas.assign(obstacles.size() / 3, RC_NULL_AREA);
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, obstacles.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return {};
    // Runs first because it makes spans walkable, those whose top is within walkableClimb of
    // walkable floor beneath; the next two only take spans away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    solid.reset();
    // Eroding by the radius first makes the mesh edge a limit for the agent's centre. The regions
    // are grown from the distance field, so that comes before them.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return {};
    Owned<rcPolyMesh, rcFreePolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) || mesh->npolys == 0)
        return {};
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return {};

    // Every polygon is plain floor: one area, one flag, so the default query filter accepts them all.
    std::vector<unsigned short> flags(static_cast<size_t>(mesh->npolys), 1);
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = flags.data();
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    NavMeshData out;
    // NavMeshData does not free its memory: the caller has to hand it on or free it with dtFree.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return {};
    return out;
}

}  // namespace vt
