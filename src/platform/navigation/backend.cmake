# Recast builds the navigation mesh, Detour answers queries and DetourCrowd steers the agents.
# Debian ships the libraries without a CMake package or pkg-config file, so they are found by name.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
target_include_directories(vt_navigation SYSTEM PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(vt_navigation PRIVATE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
