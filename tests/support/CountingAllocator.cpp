/*
 * Replaces the global operator new and delete so tests can read how many allocations happened.
 * Each new form routes to allocate, which bumps a shared atomic counter and takes memory from
 * malloc, or from aligned_alloc for over-aligned requests. Throwing forms turn null into
 * std::bad_alloc, while nothrow forms return null. Each delete form releases with std::free, and
 * nothing lowers the counter, so allocationCount reports a running total of requests, not live
 * blocks.
 */
#include "support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Tally of every allocation request, updated with relaxed ordering because it guards no other
// data.
std::atomic<long> allocations{0};

// Every form of operator new counts and every form of delete frees with the same allocator: a form left
// to the library would hand memory from its allocator to ours (std::stable_sort takes the nothrow form).
void* allocate(std::size_t size, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // Zero-byte requests become one byte, so new gets a distinct pointer rather than the null that
    // malloc(0) may return.
    size = size ? size : 1;
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return std::malloc(size);
    // aligned_alloc expects a size that is a multiple of the alignment, so the size rounds up: 10
    // bytes at alignment 64 gives (10+63)/64*64 = 64.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* orThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return orThrow(allocate(size, std::size_t(a))); }
void* operator new[](std::size_t size, std::align_val_t a) { return orThrow(allocate(size, std::size_t(a))); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

long veltmark::test::allocationCount() { return allocations.load(std::memory_order_relaxed); }
