#pragma once
#include <atomic>
#include <cstdint>

// A pointer and a 64-bit counter that change together through one 128-bit compare-and-swap. The counter
// advances with every change, so that a thread holding an older pair fails its exchange even when the
// pointer has come back to the same value (the pooled items of the job queue are reused constantly).
template <typename T> struct alignas(16) PointerAndCount
{
    T* pointer;
    uint64_t count;
};

template <typename T> using AtomicPointerAndCount = std::atomic<PointerAndCount<T>>;
