#pragma once
// The unit shapes, each fitting a unit cube centred on the origin: box of side 1, sphere of diameter 1,
// cylinder of diameter 1 and height 1 along y, a 1 x 1 plane in x and z facing +y, and a 1 x 1 quad in
// x and y for sprites, texts and particles. Front faces wind clockwise seen from outside, which is how
// they reach the screen in the left-handed frame (the renderer culls with glFrontFace(GL_CW)).

#include "app/desktop/mesh.h"

namespace app {

MeshData UnitBox();
MeshData UnitSphere();
MeshData UnitCylinder();
MeshData UnitPlane();
MeshData UnitQuad();

}  // namespace app
