#pragma once
// An element's rectangle on its canvas: centre and size in canvas units (origin at the screen centre,
// y up) and the turn about the screen normal, counter-clockwise in degrees.

#include <cmath>

#include "platform/core/math.h"

namespace vt {

struct UiRect {
    Vec2 center;
    Vec2 size;
    float rotationDegrees = 0;

    // Whether a canvas point lies inside the (possibly turned) rectangle; edges count as inside. A
    // rectangle without area (scaled to zero) holds no point, not even its centre.
    bool Contains(Vec2 point) const {
        if (!(size.x > 0 && size.y > 0)) return false;
        Vec2 d = point - center;
        float c = std::cos(-rotationDegrees * kDeg2Rad), s = std::sin(-rotationDegrees * kDeg2Rad);
        Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
        return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
    }
};

}  // namespace vt
