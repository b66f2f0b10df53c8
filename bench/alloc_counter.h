#pragma once
// Counts heap allocations made by the whole process (global operator new is replaced in the .cpp),
// so a benchmark can report allocations per steady-state frame.
#include <cstddef>

namespace bench {
size_t Allocations();
}  // namespace bench
