#pragma once
// Counts heap allocations while armed, of every kind: operator new in all its forms, malloc, calloc,
// realloc, the aligned allocations, and those made inside libraries (Bullet, Recast, the C library). The
// test binary forwards glibc's allocation functions through a counter (in the .cpp); under AddressSanitizer,
// which owns them, its allocator's hook counts instead. Only allocations inside an AllocationCounter's
// lifetime count, so other tests are unaffected.
//
//   test::AllocationCounter allocations;
//   world.Frames(10);
//   EXPECT_EQ(allocations.Count(), 0u);

#include <cstddef>

namespace test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    // Allocations made since this counter was armed.
    size_t Count() const;

private:
    size_t start_;
};

}  // namespace test
