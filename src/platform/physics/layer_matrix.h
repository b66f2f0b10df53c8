#pragma once
// Which of the 32 layers collide with which. Content sets it in settings/layers.json next to the names:
//   { "layers": [32 names], "ignore": [["Bullet", "Bullet"], ["UI", "*"]] }
// Every pair collides unless listed; "*" stands for every layer. The matrix is symmetric.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vt {

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;

// A mask with the bits of the given layers set; numbers outside 0..31 are left out.
uint32_t LayerMask(std::initializer_list<int> layers);

class LayerMatrix {
public:
    LayerMatrix();

    bool Collide(int a, int b) const { return Valid(a) && Valid(b) && (rows_[a] >> b & 1u) != 0; }
    // The layers that layer `layer` collides with, as a mask.
    uint32_t Row(int layer) const { return Valid(layer) ? rows_[layer] : 0; }
    void SetCollide(int a, int b, bool collide);

    // Applies the "ignore" list of a layers document; `layerIndex` maps a name to its number (-1 if unknown).
    // Problems are appended to `errors` and the entry is skipped.
    void Load(const nlohmann::json& doc, const std::function<int(std::string_view)>& layerIndex,
              std::vector<std::string>& errors);

private:
    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
    std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace vt
