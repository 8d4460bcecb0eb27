/*
 * Releases a block through Deallocate only after Owns accepts it.
 */
#include "Runtime/foundation/memory/BaseAllocator.h"

bool BaseAllocator::TryDeallocate(void* block)
{
    if (!Owns(block))
        return false;
    Deallocate(block);
    return true;
}
