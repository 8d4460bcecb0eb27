#pragma once
#include "Platform/tlsf/Tlsf.h"
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>

// A pooled heap: requests smaller than the pool size are served from pools of system memory, each
// managed by a TLSF heap, most recently successful pool first; an empty pool goes back to the system at
// once. Larger requests (and those no pool can serve) are direct blocks with a general-heap header.
// Requests whose size (rounded like a TLSF size class) is below the small-block threshold use a list of
// small pools, the rest a list of large pools.
template <typename LowLevel> class DynamicHeapAllocator final : public BaseAllocator
{
public:
    DynamicHeapAllocator(uint32_t poolSize, size_t smallBlockThreshold, bool useMutex, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* block, size_t size, int alignment) override;
    void Deallocate(void* block) override { TryDeallocate(block); }
    bool TryDeallocate(void* block) override;
    bool Owns(const void* block) const override;
    size_t BlockSize(const void* block) const override;
    bool CheckIntegrity() override;

    int PoolCount() const;

private:
    struct Pool
    {
        Pool* previous;
        Pool* next;
        TlsfHeap* heap;
        unsigned char* memory;
        uint32_t size;
        uint32_t liveBlocks;
    };
    struct DirectBlock
    {
        DirectBlock* next;
        void* memory;
        void* block;
        size_t obtained;
        size_t size;
    };
    class OptionalLock;

    static constexpr int kDirectProbes = 5;

    Pool* PoolHolding(const void* block) const;
    DirectBlock* DirectBlockFor(const void* block, DirectBlock*** link) const;
    void* AllocateFromPools(Pool& list, size_t size, size_t alignment);
    void* AllocateFromPool(Pool& list, Pool* pool, size_t size, size_t alignment);
    Pool* CreatePool(Pool& list, size_t request);
    void ReleasePool(Pool* pool);
    void* AllocateDirect(size_t size, size_t alignment);
    static void Unlink(Pool* pool);
    static void PushFront(Pool& list, Pool* pool);
    bool NeedsLockForQuery() const;

    size_t m_SmallBlockThreshold;
    Pool m_SmallPools;
    Pool m_LargePools;
    DirectBlock* m_DirectBlocks = nullptr;
    mutable Mutex m_Mutex;
    bool m_UseMutex;
    uint32_t m_PoolSize;
};
