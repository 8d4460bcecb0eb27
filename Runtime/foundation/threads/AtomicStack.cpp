/*
 * Allocates stacks under a memory label and releases them, leaving nodes still linked untouched.
 */
#include "Runtime/foundation/threads/AtomicStack.h"

#include "Runtime/foundation/memory/MemoryManager.h"

AtomicStack* CreateAtomicStack(MemoryLabel label)
{
    return OXLEN_NEW(AtomicStack, label);
}

void DestroyAtomicStack(AtomicStack* stack, MemoryLabel label)
{
    OXLEN_DELETE(stack, label);
}
