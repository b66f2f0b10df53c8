#pragma once
// Counts heap allocations while armed. Global operator new is replaced for the whole test binary (in
// the .cpp); it counts only inside an AllocationCounter's lifetime, so other tests are unaffected.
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
