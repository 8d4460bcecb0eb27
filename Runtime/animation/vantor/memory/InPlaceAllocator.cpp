/*
 * Advances a position through the caller's buffer and refuses a request that would pass its end.
 */
#include "Runtime/animation/vantor/memory/InPlaceAllocator.h"

namespace vantor::memory
{
void* InPlaceAllocator::Allocate(size_t size, size_t align)
{
    uintptr_t start = reinterpret_cast<uintptr_t>(m_Start);
    uintptr_t result = AlignUp(reinterpret_cast<uintptr_t>(m_Current), align);
    // Comparing against the remaining space keeps a huge size from wrapping, and result < start
    // catches a wrapped round-up.
    if (result < start || result - start > m_Size || size > m_Size - (result - start))
        return nullptr;
    m_Current = reinterpret_cast<uint8_t*>(result + size);
    return reinterpret_cast<void*>(result);
}
} // namespace vantor::memory
