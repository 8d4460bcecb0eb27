#include "Runtime/foundation/memory/HeapShard.h"

#include "Runtime/foundation/memory/HeapShardSet.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"

#include <new>

HeapShard::HeapShard(HeapShardSet& set) : m_Set(set) {}

HeapShard::~HeapShard()
{
    std::atomic<Level1*>* root = m_Root.load(std::memory_order_acquire);
    if (root == nullptr)
        return;
    for (uint32_t high = 0; high < (uint32_t(1) << kRootBits); ++high)
    {
        Level1* level1 = root[high].load(std::memory_order_relaxed);
        if (level1 == nullptr)
            continue;
        for (std::atomic<Leaf*>& leaf : level1->leaves)
            LowLevelAllocator::Free(leaf.load(std::memory_order_relaxed));
        LowLevelAllocator::Free(level1);
    }
    LowLevelAllocator::Free(root);
}

// Zeroed memory is a valid all-zero array of lock-free atomics.
template <typename Table> Table* HeapShard::ObtainTable(std::atomic<Table*>& slot)
{
    Table* table = slot.load(std::memory_order_relaxed);
    if (table != nullptr)
        return table;
    table = static_cast<Table*>(LowLevelAllocator::AllocateZeroed(1, sizeof(Table)));
    if (table == nullptr)
        return nullptr;
    m_MapBytes.store(m_MapBytes.load(std::memory_order_relaxed) + sizeof(Table), std::memory_order_relaxed);
    slot.store(table, std::memory_order_release);
    return table;
}

HeapShard::Leaf* HeapShard::FindLeaf(uintptr_t address) const
{
    const uintptr_t high = address >> 32;
    const std::atomic<Level1*>* root = m_Root.load(std::memory_order_acquire);
    if (root == nullptr || high >= (uintptr_t(1) << kRootBits))
        return nullptr;
    const Level1* level1 = root[high].load(std::memory_order_acquire);
    if (level1 == nullptr)
        return nullptr;
    return level1->leaves[(address >> kLeafShift) & ((uint32_t(1) << kLevel1Bits) - 1)].load(
        std::memory_order_acquire);
}

HeapShard::Leaf* HeapShard::LeafForMarking(uintptr_t address)
{
    const uintptr_t high = address >> 32;
    if (high >= (uintptr_t(1) << kRootBits))
        return nullptr;
    std::atomic<Level1*>* root = m_Root.load(std::memory_order_relaxed);
    if (root == nullptr)
    {
        root = static_cast<std::atomic<Level1*>*>(
            LowLevelAllocator::AllocateZeroed(uintptr_t(1) << kRootBits, sizeof(std::atomic<Level1*>)));
        if (root == nullptr)
            return nullptr;
        m_Root.store(root, std::memory_order_release);
        m_MapBytes.store(m_MapBytes.load(std::memory_order_relaxed) +
                             (uintptr_t(1) << kRootBits) * sizeof(std::atomic<Level1*>),
                         std::memory_order_relaxed);
    }
    if (root[high].load(std::memory_order_relaxed) == nullptr &&
        !m_Set.RecordRegion(static_cast<uint32_t>(high)))
        return nullptr;
    Level1* level1 = ObtainTable(root[high]);
    if (level1 == nullptr)
        return nullptr;
    Leaf* leaf = ObtainTable(level1->leaves[(address >> kLeafShift) & ((uint32_t(1) << kLevel1Bits) - 1)]);
    if (leaf == nullptr)
        return nullptr;
    m_RecentLeaves[RecentIndex(address)] = {address >> kLeafShift, leaf};
    return leaf;
}

bool HeapShard::OwnsLive(const void* block) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    const Leaf* leaf = FindLeaf(address);
    if (leaf == nullptr)
        return false;
    if ((leaf->words[WordIndex(address)].load(std::memory_order_acquire) & BitOf(address)) == 0)
        return false;
    return AllocationHeader::IsLive(block);
}

void HeapShard::ClearBit(const void* block)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    std::atomic<uint64_t>& word = FindLeaf(address)->words[WordIndex(address)];
    word.store(word.load(std::memory_order_relaxed) & ~BitOf(address), std::memory_order_release);
}

void HeapShard::FreeSystemMemory(void* block)
{
    m_Set.FreeSystemMemory(AllocationHeader::Start(block));
}

void HeapShard::ReturnFromOtherThread(void* block, size_t size)
{
    AllocationHeader::MarkReleased(block);
    m_RemoteUsed.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    m_RemoteCount.fetch_add(1, std::memory_order_relaxed);
    void* first = m_Returned.load(std::memory_order_relaxed);
    do
        *static_cast<void**>(block) = first;
    while (!m_Returned.compare_exchange_weak(first, block, std::memory_order_release,
                                             std::memory_order_relaxed));

    // A shard without a thread is emptied by whoever returns a block to it.
    while (!IsOwned() && HasReturnedBlocks() && TryAdopt())
        Retire();
}

void HeapShard::ReleaseReturned(void* first)
{
    for (void* block = first; block != nullptr;)
    {
        void* next = *static_cast<void**>(block);
        const size_t size = AllocationHeader::Size(block);
        if (size > kMaxCachedSize || !Cache(block, size))
        {
            ClearBit(block);
            FreeSystemMemory(block);
        }
        block = next;
    }
}

void HeapShard::TakeReturnedBlocks()
{
    ReleaseReturned(m_Returned.exchange(nullptr, std::memory_order_acquire));
}

void HeapShard::Retire()
{
    TakeReturnedBlocks();
    for (FreeClass& entry : m_Cache)
    {
        while (entry.first != nullptr)
        {
            void* block = entry.first;
            entry.first = *static_cast<void**>(block);
            ClearBit(block);
            FreeSystemMemory(block);
        }
        entry.count = 0;
    }
    m_CachedBytes = 0;
    m_Owned.store(0, std::memory_order_release);
}
