#pragma once
// Text standing in the 3D scene at the object's transform, facing along its forward axis.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class TextMesh final : public Component {
    VT_TYPE(TextMesh, Component)

public:
    std::string text;
    Color color = Color::White();
    float characterSize = 1;  // world units per line
};

}  // namespace vt
