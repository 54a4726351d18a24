#pragma once
// For the programs that check that some work allocates nothing: linking support/CountingAllocator.cpp
// replaces the global operator new with one that counts, in all its forms.

namespace veltmark::test {

// Allocations made through operator new since the program started.
long allocationCount();

}  // namespace veltmark::test
