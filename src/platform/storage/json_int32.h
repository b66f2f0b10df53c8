#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace vt {

// The value as a 32-bit integer, or nothing when it is not a JSON integer in that range
// (1.5, 1e12, 3000000000, "7" and true all give nothing).
std::optional<int32_t> JsonInt32(const nlohmann::json& value);

}  // namespace vt
