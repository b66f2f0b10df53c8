#pragma once
// Voxelises the geometry with Recast and returns Detour tile data (allocated with dtAlloc), or null when
// nothing walkable is left.

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/navigation_settings.h"

namespace vt {

struct NavMeshData {
    unsigned char* data = nullptr;
    int size = 0;
};

NavMeshData BuildNavMeshData(const NavGeometry& geometry, const NavigationSettings& settings);

}  // namespace vt
