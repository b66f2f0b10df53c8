/*
 * Registers the box's walkable flag, size and centre by name for reflection.
 */
#include "platform/navigation/nav_mesh_source.h"

namespace vt {

VT_REFLECT(NavMeshSource) {
    type.Field("walkable", &NavMeshSource::walkable)
        .Field("size", &NavMeshSource::size)
        .Field("center", &NavMeshSource::center);
}

}  // namespace vt
