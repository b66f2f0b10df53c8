#include "support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> g_armed{0};
std::atomic<size_t> g_allocations{0};
}  // namespace

namespace test {
AllocationCounter::AllocationCounter() : start_(g_allocations.load()) {
    g_armed.fetch_add(1);
}
AllocationCounter::~AllocationCounter() {
    g_armed.fetch_sub(1);
}
size_t AllocationCounter::Count() const {
    return g_allocations.load() - start_;
}
}  // namespace test

void* operator new(std::size_t size) {
    if (g_armed.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
