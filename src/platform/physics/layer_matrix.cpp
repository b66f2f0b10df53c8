/*
 * Stores the collision rules as one 32-bit row per layer, where bit b of row a tells whether a and
 * b collide. The matrix starts with every pair colliding, and Load clears pairs through
 * SetCollide, which writes both rows to keep them symmetric. A bad entry is reported and passed
 * over without losing the others.
 */
#include "platform/physics/layer_matrix.h"

#include <nlohmann/json.hpp>

namespace vt {

uint32_t LayerMask(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    for (int layer : layers) {
        // The range check also keeps the shift defined, as a count below 0 or above 31 is not.
        // Layers 0, 3 and 40 give 1 + 8 = 9.
        if (layer >= 0 && layer < kLayerCount) mask |= 1u << layer;
    }
    return mask;
}

LayerMatrix::LayerMatrix() {
    rows_.fill(kAllLayers);
}

void LayerMatrix::SetCollide(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

void LayerMatrix::Load(const nlohmann::json& doc, const std::function<int(std::string_view)>& layerIndex,
                       std::vector<std::string>& errors) {
    // A document without the list is no error and leaves the matrix as it was.
    if (!doc.is_object() || !doc.contains("ignore")) return;
    const nlohmann::json& list = doc["ignore"];
    if (!list.is_array()) {
        errors.push_back("\"ignore\": expected an array of layer name pairs");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "\"ignore\"[" + std::to_string(i) + "]";
        const nlohmann::json& entry = list[i];
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
            errors.push_back(where + ": expected a pair of layer names");
            continue;
        }
        // "*" expands to every layer; a named layer must exist.
        std::array<std::vector<int>, 2> sides;
        bool known = true;
        for (size_t s = 0; s < 2; ++s) {
            const auto& name = entry[s].get_ref<const std::string&>();
            if (name == "*") {
                for (int l = 0; l < kLayerCount; ++l) sides[s].push_back(l);
                continue;
            }
            int layer = layerIndex(name);
            if (layer < 0) {
                errors.push_back(where + ": unknown layer '" + name + "'");
                known = false;
                break;
            }
            sides[s].push_back(layer);
        }
        // One unknown name drops the whole pair; the loop stops at the first, so a second one goes
        // unreported.
        if (!known) continue;
        // With UI as layer 5, ["UI", "*"] makes 32 calls, which empty row 5 and clear bit 5 in the
        // other rows.
        for (int a : sides[0]) {
            for (int b : sides[1]) SetCollide(a, b, false);
        }
    }
}

}  // namespace vt
