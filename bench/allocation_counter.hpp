#pragma once
// Counts heap allocations made by the whole benchmark program; the global
// allocator is replaced in allocation_counter.cpp.

#include <cstdint>

namespace bench_support {

uint64_t AllocationCount();

}  // namespace bench_support
