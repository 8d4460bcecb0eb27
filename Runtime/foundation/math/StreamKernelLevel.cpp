/*
 * Keeps one process-wide kernel level, detected from the processor on the first query unless
 * SelectStreamKernelLevel has set it beforehand.
 */
#include "Runtime/foundation/math/StreamKernelLevel.h"

#include <atomic>

namespace
{
bool ProcessorHasAvx2()
{
#if defined(__x86_64__)
    static const bool hasAvx2 = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return hasAvx2;
#else
    return false;
#endif
}

// -1 until the first look or selection.
std::atomic<int> g_Level{-1};
} // namespace

StreamKernelLevel GetStreamKernelLevel()
{
    // Relaxed order suffices because the level is a lone integer that publishes no other data.
    int level = g_Level.load(std::memory_order_relaxed);
    if (level < 0)
    {
        level = ProcessorHasAvx2() ? kStreamKernelAvx2 : kStreamKernelBaseline;
        g_Level.store(level, std::memory_order_relaxed);
    }
    return static_cast<StreamKernelLevel>(level);
}

bool SelectStreamKernelLevel(StreamKernelLevel level)
{
    // Both refusals return before the store, leaving the current level as it was.
    if (level == kStreamKernelAvx2 && !ProcessorHasAvx2())
        return false;
    if (level != kStreamKernelBaseline && level != kStreamKernelAvx2)
        return false;
    g_Level.store(level, std::memory_order_relaxed);
    return true;
}
