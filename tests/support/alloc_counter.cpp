#include "support/alloc_counter.h"

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> g_armed{0};
std::atomic<size_t> g_allocations{0};

void Note() {
    if (g_armed.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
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

#if defined(__SANITIZE_ADDRESS__)
#define VT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_ASAN 1
#endif
#endif

#ifdef VT_ASAN

// The sanitizer owns malloc and operator new; its allocator calls this hook for every block it hands out,
// whichever way it was asked for. (GCC 12 ships no header for it.)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
namespace {
[[maybe_unused]] const int g_hooked = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t) { Note(); }, [](const volatile void*) {});
}  // namespace

#else

// Every way of asking glibc for memory, forwarded to its own allocator. Operator new (plain, array, aligned,
// nothrow) and the libraries (Bullet, Recast, the C library itself) all come through here; free and the
// rest stay glibc's, as every block is still one of its own.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);

void* malloc(size_t size) noexcept {
    Note();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    Note();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
    Note();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) noexcept {
    Note();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    Note();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    Note();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t size) noexcept {
    Note();
    return __libc_valloc(size);
}
void* pvalloc(size_t size) noexcept {
    Note();
    return __libc_pvalloc(size);
}
}

#endif
