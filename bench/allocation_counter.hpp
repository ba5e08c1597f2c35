#pragma once
// Counts heap allocations made by the whole benchmark program; the global
// allocator is replaced in allocation_counter.cpp.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench_support {

uint64_t AllocationCount();
// Puts the allocations made since `before` in the run's "allocations" counter,
// and fails the run with `what` when there were any.
void ExpectNoAllocations(benchmark::State& state, uint64_t before, const char* what);

}  // namespace bench_support
