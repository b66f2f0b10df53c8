/*
 * Registers the scene text's fields for reflection, its own colour included.
 */
#include "platform/ui/text_mesh.h"

namespace vt {

VT_REFLECT(TextMesh) {
    type.Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("characterSize", &TextMesh::characterSize);
}

}  // namespace vt
