#pragma once
// Draws one primitive shape with materials. A composite model is several child objects with one each.

#include <optional>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/render/primitive_shape.h"

namespace vt {

class MeshRenderer : public Component {
    VT_TYPE(MeshRenderer, Component)

public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 size{1, 1, 1};  // scales the unit shape, in the object's local space
    Vec3 offset;         // moves the shape's centre, in the object's local space
    std::vector<Ref<Material>> materials;
    // Per-renderer tint and glow, so that changing one object never changes every user of a material.
    Color color = Color::White();
    Color emissionColor = Color::Black();
    // A colour shown as it is, in place of material colour times tint: a fade toward a colour the
    // material cannot be tinted to (red to blue) needs it. Runtime state, never authored.
    std::optional<Color> colorOverride;
    bool castShadow = true;

    // The first material, or null.
    Material* SharedMaterial() const;
    // Replaces the first material (adds it when there is none) and drops a colour override, so the new
    // material shows.
    void SetMaterial(Ref<Material> material);
    // The override if set, else material colour times the tint; the tint alone without a material.
    Color FinalColor() const;
    // Material emission plus the renderer's own.
    Color FinalEmission() const;
};

}  // namespace vt
