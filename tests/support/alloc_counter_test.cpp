/*
 * Checks that the allocation counter sees each way of asking for heap memory listed here, from
 * operator new to a copy made inside the C library. The cases are data: a name, a function that
 * allocates and frees, and the count expected. One parameterised test arms a counter, runs the
 * function and compares. Frees must add nothing, since every case releases its memory while the
 * counter is still armed.
 */
#include "support/alloc_counter.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Kept where the optimiser cannot see it die, so that no allocation is elided.
void* volatile g_sink;

// An alignment of 64 is above what plain operator new guarantees on common platforms, so `new
// Aligned` goes through the aligned overload and covers a path of its own.
struct alignas(64) Aligned {
    char bytes[64];
};

// The lambdas capture nothing, so they convert to plain function pointers; calling one costs no
// allocation that would disturb the count.
struct Kind {
    const char* name;
    void (*allocate)();  // allocates (and frees) the kind once
    size_t expected;
};
// GoogleTest finds this by argument lookup and prints the case's name; without it, a failure would
// show the struct's raw bytes.
void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.name;
}

// Carries no state of its own; the Kind arrives through GetParam().
class AllocationCounterKinds : public ::testing::TestWithParam<Kind> {};

TEST_P(AllocationCounterKinds, CountsEveryKindOfAllocation) {
    // Counting starts here, so anything added between this line and the call to Count() would be
    // included in the result.
    test::AllocationCounter allocations;
    GetParam().allocate();
    // Read before the assertion, so that whatever the assertion allocates cannot enter the number.
    const size_t counted = allocations.Count();
    EXPECT_EQ(counted, GetParam().expected);
}

// The last argument builds each test's name from the Kind's name. GoogleTest needs those names to
// be unique and free of spaces and punctuation, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(Support, AllocationCounterKinds,
                         ::testing::Values(Kind{"New",
                                                [] {
                                                    int* p = new int(1);
                                                    g_sink = p;
                                                    delete p;
                                                },
                                                1},
                                           Kind{"NewArray",
                                                [] {
                                                    char* p = new char[40];
                                                    g_sink = p;
                                                    delete[] p;
                                                },
                                                1},
                                           Kind{"AlignedNew",
                                                [] {
                                                    Aligned* p = new Aligned;
                                                    g_sink = p;
                                                    delete p;
                                                },
                                                1},
                                           Kind{"NothrowNew",
                                                [] {
                                                    // The nothrow form is a separate overload that
                                                    // returns null instead of throwing, so it needs its
                                                    // own case.
                                                    int* p = new (std::nothrow) int(1);
                                                    g_sink = p;
                                                    delete p;
                                                },
                                                1},
                                           Kind{"Malloc",
                                                [] {
                                                    g_sink = std::malloc(24);
                                                    std::free(g_sink);
                                                },
                                                1},
                                           Kind{"Calloc",
                                                [] {
                                                    // Three elements of 8 bytes are one request and
                                                    // count once: calls are counted, not elements or
                                                    // bytes.
                                                    g_sink = std::calloc(3, 8);
                                                    std::free(g_sink);
                                                },
                                                1},
                                           Kind{"MallocThenRealloc",
                                                [] {
                                                    g_sink = std::malloc(8);
                                                    // The realloc counts as a request of its own, which
                                                    // with the malloc before it makes 2. Its result
                                                    // replaces the old pointer, so one free releases
                                                    // what is left.
                                                    g_sink = std::realloc(g_sink, 4096);
                                                    std::free(g_sink);
                                                },
                                                2},
                                           Kind{"PosixMemalign",
                                                [] {
                                                    void* p = nullptr;
                                                    // 64 is a power of two and a multiple of the pointer
                                                    // size, as the call requires. The check itself runs
                                                    // while the counter is armed, so the expected 1 also
                                                    // relies on a passing check allocating nothing.
                                                    ASSERT_EQ(posix_memalign(&p, 64, 100), 0);
                                                    g_sink = p;
                                                    std::free(p);
                                                },
                                                1},
                                           Kind{"AlignedAlloc",
                                                [] {
                                                    // The size is a multiple of the alignment (128 = 2 x
                                                    // 64), which the C11 standard asked of callers.
                                                    g_sink = std::aligned_alloc(64, 128);
                                                    std::free(g_sink);
                                                },
                                                1},
                                           Kind{"Memalign",
                                                [] {
                                                    g_sink = memalign(32, 100);
                                                    std::free(g_sink);
                                                },
                                                1},
                                           Kind{"InsideTheCLibrary",
                                                [] {
                                                    // The test never calls malloc here; the one
                                                    // allocation happens within strdup, so it is counted
                                                    // only if calls from inside the library are seen
                                                    // too.
                                                    g_sink = strdup("a copy made by the C library");
                                                    std::free(g_sink);
                                                },
                                                1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
