#pragma once
// The measured loop of an idle-frame benchmark: one frame a step, none of
// which may allocate.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation_counter.hpp"
#include "engine/app/runtime.hpp"

namespace bench_support {

inline void RunSteadyFrames(benchmark::State& state, float step, const char* whatAllocated) {
    const uint64_t before = AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(step);
    ExpectNoAllocations(state, before, whatAllocated);
}

}  // namespace bench_support
