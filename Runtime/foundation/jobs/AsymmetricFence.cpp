/*
 * Backs the heavy side with the Linux membarrier call: Prepare registers the process and publishes
 * the outcome in one flag, which Light and Heavy both read to pick fences that match.
 */
#include "Runtime/foundation/jobs/AsymmetricFence.h"

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace asymmetric_fence
{
std::atomic<bool> g_ProcessWideAvailable{false};

namespace
{
bool RegisterProcessWideFence()
{
#if defined(__linux__) && defined(SYS_membarrier)
    const long commands = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    // The query returns a negative value on error and otherwise a bit mask of supported commands,
    // so the sign is tested before the bit.
    if (commands < 0 || (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
        return false;
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}
} // namespace

void Prepare()
{
    // The initialiser of a function-local static runs once, even when several threads get here
    // together.
    static const bool available = []
    {
        const bool registered = RegisterProcessWideFence();
        g_ProcessWideAvailable.store(registered);
        return registered;
    }();
    (void)available;
}

void Heavy()
{
#if defined(__linux__) && defined(SYS_membarrier)
    if (g_ProcessWideAvailable.load(std::memory_order_relaxed) &&
        syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0)
        return;
#endif
    ThreadFence();
}
} // namespace asymmetric_fence
