# SDL_mixer plays the desktop game's sounds; its headers stay inside this folder.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(vt_audio PRIVATE PkgConfig::SDL2MIXER)
