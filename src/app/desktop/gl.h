#pragma once
// OpenGL entry points for the desktop renderer. Mesa's libGL exports every core function, so the
// prototypes are declared directly instead of being fetched one by one at start-up. The renderer keeps
// to what OpenGL 3.3 core and OpenGL ES 3.0 have in common.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
