/*
 * Replaces the program's global operator new and delete so that every request for memory through
 * them raises one shared counter before it reaches malloc or aligned_alloc. The array forms of new
 * forward to the single-object forms, so a request is counted once. A benchmark reads the count
 * before its loop and passes it to ExpectNoAllocations afterwards, which judges the difference;
 * freeing never lowers the count.
 */
#include "allocation_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
uint64_t allocations = 0;
}

namespace bench_support {
uint64_t AllocationCount() {
    return allocations;
}

void ExpectNoAllocations(benchmark::State& state, uint64_t before, const char* what) {
    const uint64_t made = allocations - before;
    state.counters["allocations"] = static_cast<double>(made);
    if (made != 0) state.SkipWithError(what);
}
}  // namespace bench_support

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, std::align_val_t align) {
    ++allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 64 give 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
