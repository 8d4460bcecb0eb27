#pragma once
#include <cstdint>

// The machine clock: monotonic ticks since an arbitrary start.
uint64_t GetAbsoluteTime();

// Ticks of the machine clock in nanoseconds: ticks x numerator / denominator of the machine time base,
// read once and kept; 0 when the denominator is 0.
uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks);
