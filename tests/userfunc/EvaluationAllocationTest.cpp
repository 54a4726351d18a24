// Slots are evaluated inside the tick, where an allocation can stall the clock thread on the allocator's
// lock. This program counts every allocation made through the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "userfunc/parser/UCFastMath.h"

namespace {

// Counts every call of the replaced operator new forms below. Relaxed order is enough for a count
// read once the work is done.
std::atomic<long> allocations{0};

// Shared by all new forms. A size of 0 becomes 1, because malloc(0) may return null and orThrow
// would report that as a failure. std::aligned_alloc needs a size that is a multiple of the
// alignment, so it is rounded up: 10 bytes at alignment 64 become (10 + 63) / 64 * 64 = 64.
void* allocate(std::size_t size, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    size = size ? size : 1;
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// The throwing forms must throw std::bad_alloc rather than return null. The nothrow forms pass
// allocate's result on unchanged.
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
// Memory from both malloc and aligned_alloc is released with std::free, so every delete form does
// the same.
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

namespace veltmark::userfunc {
namespace {

// The user pointer must point to a double, which is read again on each call.
double input(const CallArgs& call) { return *static_cast<const double*>(call.user); }
double firstTextLength(const CallArgs& call) { return static_cast<double>(call.text(1).size()); }
double evaluateHandle(const CallArgs& call) { return call.parser->ucEvaluate(static_cast<int>(call.args[0])); }

TEST(EvaluationAllocation, EvaluatingAllocatesNothingEvenThroughCallbacksTextsAndErrors) {
    UCFastMath parser;
    const double in1 = 100;
    // input only reads through this pointer and never writes to it.
    parser.DefineFunction("In1()", input, const_cast<double*>(&in1));
    parser.ucAlias("In1", "In1()");
    parser.DefineFunction("Len(s$)", firstTextLength);
    parser.DefineFunction("Ex(1)", evaluateHandle);
    parser.DefineFunction("LIM(n)=min(max(0,n),127)");
    parser.DefineVariable("Pi=3.14159265358979");
    parser.DefineVariable("Word", "some text");
    const int inner = parser.ucParse("sin(in1*Pi/64)*63+64");
    // Together these cover a callback, an alias, text arguments, variables, a formula, built-ins,
    // a nested evaluation and two run-time errors.
    const int handles[] = {
        inner,
        parser.ucParse("Lim(in1 * 2) + Len(Word) + Len(\"abc\") + Max(1, 2, 3, 4) + 5! + (in1 And 7)"),
        parser.ucParse("Ex(" + std::to_string(inner) + ") + iif(in1 > 64, 1, 2)"),
        parser.ucParse("1 / (in1 - 100)"),  // a division by zero on every evaluation
        parser.ucParse("Ex(999)"),          // a handle that does not exist
    };
    // Each handle is evaluated once before counting starts, so only repeated evaluation is
    // measured.
    for (const int handle : handles) {
        ASSERT_NE(handle, 0) << parser.GetParserErrorData();
        parser.ucEvaluate(handle);
    }
    // Taken after the warm-up, so allocations from defining and parsing are not counted.
    const long before = allocations.load();
    double total = 0;
    for (int i = 0; i < 1000; ++i) {
        for (const int handle : handles) {
            total += parser.ucEvaluate(handle);
        }
    }
    EXPECT_EQ(allocations.load() - before, 0);
    // Uses the results and shows that not every evaluation gave 0.
    EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace veltmark::userfunc
