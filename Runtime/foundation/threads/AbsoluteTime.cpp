#include "Runtime/foundation/threads/AbsoluteTime.h"

#include <ctime>

namespace
{
// The machine clock is the monotonic clock, which counts nanoseconds: its time base is 1/1.
constexpr uint64_t kTimeBaseNumerator = 1;
constexpr uint64_t kTimeBaseDenominator = 1;
} // namespace

uint64_t GetAbsoluteTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks)
{
    if (kTimeBaseDenominator == 0)
        return 0;
    return ticks * kTimeBaseNumerator / kTimeBaseDenominator;
}
