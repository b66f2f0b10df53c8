/*
 * Narrows a JSON number to 32 bits, refusing whatever would not fit.
 */
#include "platform/storage/json_int32.h"

#include <limits>

namespace vt {

std::optional<int32_t> JsonInt32(const nlohmann::json& value) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Must come first, since is_number_integer is also true for unsigned values: read as int64_t,
    // 18446744073709551615 would turn into -1 and pass.
    if (value.is_number_unsigned()) {
        uint64_t v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(v);
    } else if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        if (v >= kMin && v <= kMax) return static_cast<int32_t>(v);
    }
    return std::nullopt;
}

}  // namespace vt
