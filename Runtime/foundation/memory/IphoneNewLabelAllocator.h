#pragma once
#include "Runtime/foundation/memory/AllocationOwnershipMap.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

// The allocator behind the global operator new ("IOS new_delete"): the C library heap directly. The C
// library cannot say whether an arbitrary pointer is one of its blocks, so the blocks handed out are
// recorded in an ownership map of their own. Statistics stay 0.
class IphoneNewLabelAllocator final : public BaseAllocator
{
public:
    IphoneNewLabelAllocator() : BaseAllocator("IOS new_delete") {}

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* block, size_t size, int alignment) override;
    void Deallocate(void* block) override;
    bool TryDeallocate(void* block) override;
    bool Owns(const void* block) const override;
    size_t BlockSize(const void* block) const override;
    // Reports the address regions beyond the ownership map's table added since the last frame.
    void PerFrameUpdate() override;

private:
    bool Record(void* block);
    bool Forget(void* block);

    mutable Mutex m_Mutex;
    AllocationOwnershipMap m_Owned;
    size_t m_MapBytes = 0;
};
