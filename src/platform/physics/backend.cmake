# Bullet stays private to the physics library: its headers are seen only by the .cpp files of this folder.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(vt_physics PRIVATE PkgConfig::BULLET)
