/*
 * Sets two glibc heap thresholds for the whole process, trading idle memory for fewer page faults.
 */
#include "Platform/EAGL/HeapRetention.h"

#include <malloc.h>

namespace
{
constexpr int kTrimThresholdBytes = 64 << 20;
constexpr int kMapThresholdBytes = 32 << 20;
} // namespace

void RetainFreedHeapMemory()
{
    // Setting either value also stops glibc from adjusting both thresholds by itself.
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
}
