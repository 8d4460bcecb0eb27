#pragma once
#if !defined(__x86_64__) && !defined(__i386__)
#include <thread>
#endif

// One step of a busy wait: tells the processor that the thread spins (and lets the other hyper-thread run).
inline void CpuPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}
