/*
 * Records which 16-byte address units are marked, in a sparse tree of bitmaps. The high 32 address
 * bits pick a region, and the low 32 walk three table levels to a bit in a leaf. Mark creates the
 * missing tables on the way down, Clear drops a leaf once it is empty, and Contains only reads.
 * Regions beyond the fixed array go into a linked list and are counted for a later report. Nothing
 * here locks, so a change must not overlap another call on the same map.
 */
#include "Runtime/foundation/memory/AllocationOwnershipMap.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"

// One bit for each 16 bytes: 16 words of 32 bits cover 8 KiB. The count is the number of set bits,
// which tells Clear when the leaf is empty.
struct AllocationOwnershipMap::Leaf
{
    uint32_t words[16];
    uint32_t count;
};

// 32 leaves cover 256 KiB.
struct AllocationOwnershipMap::Level3
{
    Leaf* entries[32];
    uint32_t count;
};

// 128 entries of 256 KiB cover 32 MiB.
struct AllocationOwnershipMap::Level2
{
    Level3* entries[128];
    uint32_t count;
};

// 128 entries of 32 MiB cover the 4 GiB of one region.
struct AllocationOwnershipMap::Level1
{
    Level2* entries[128];
    uint32_t count;
};

namespace
{
struct Position
{
    uint32_t level1;
    uint32_t level2;
    uint32_t level3;
    uint32_t word;
    uint32_t bit;
};

// Drops the low 4 bits, so two addresses in the same 16 bytes share a bit. Address 0x12345670
// gives level1 9, level2 13, level3 2, word 11 and bit 7.
Position PositionOf(const void* block)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    return {static_cast<uint32_t>((address >> 25) & 127), static_cast<uint32_t>((address >> 18) & 127),
            static_cast<uint32_t>((address >> 13) & 31), static_cast<uint32_t>((address >> 9) & 15),
            static_cast<uint32_t>((address >> 4) & 31)};
}

uint32_t HighWord(const void* block)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block) >> 32);
}

// Returns the table in the slot, creating it if absent. Zeroed memory matters: it makes every
// child pointer null and the count 0. The parent count and byte total rise only after a successful
// allocation.
template <typename Table> Table* ObtainTable(Table*& slot, uint32_t& parentCount, size_t& bookkeepingBytes)
{
    if (slot == nullptr)
    {
        slot = static_cast<Table*>(LowLevelAllocator::AllocateZeroed(1, sizeof(Table)));
        if (slot == nullptr)
            return nullptr;
        bookkeepingBytes += sizeof(Table);
        ++parentCount;
    }
    return slot;
}
} // namespace

AllocationOwnershipMap::~AllocationOwnershipMap()
{
    // No table points to the spare leaf, so the region walk below would not reach it.
    LowLevelAllocator::Free(m_SpareLeaf);
    for (Region& region : m_Regions)
        ReleaseRegion(region);
    while (m_ExtraRegions != nullptr)
    {
        ExtraRegion* next = m_ExtraRegions->next;
        ReleaseRegion(m_ExtraRegions->region);
        LowLevelAllocator::Free(m_ExtraRegions);
        m_ExtraRegions = next;
    }
}

// Frees children before their parent, since the parent holds the pointers to them.
void AllocationOwnershipMap::ReleaseRegion(Region& region)
{
    if (region.table == nullptr)
        return;
    for (Level2* level2 : region.table->entries)
    {
        if (level2 == nullptr)
            continue;
        for (Level3* level3 : level2->entries)
        {
            if (level3 == nullptr)
                continue;
            for (Leaf* leaf : level3->entries)
                LowLevelAllocator::Free(leaf);
            LowLevelAllocator::Free(level3);
        }
        LowLevelAllocator::Free(level2);
    }
    LowLevelAllocator::Free(region.table);
    region.table = nullptr;
}

const AllocationOwnershipMap::Region* AllocationOwnershipMap::FindRegion(uint32_t highWord) const
{
    // High word 0 always owns the first slot, even before it has a table, so callers must still
    // check the table.
    if (highWord == 0)
        return &m_Regions[0];
    for (int index = 1; index < kFixedRegionCount; ++index)
    {
        // A slot without a table is free, and its high word means nothing yet.
        if (m_Regions[index].table != nullptr && m_Regions[index].highWord == highWord)
            return &m_Regions[index];
    }
    for (const ExtraRegion* extra = m_ExtraRegions; extra != nullptr; extra = extra->next)
    {
        if (extra->region.highWord == highWord)
            return &extra->region;
    }
    return nullptr;
}

AllocationOwnershipMap::Region* AllocationOwnershipMap::FindOrAddRegion(uint32_t highWord)
{
    if (const Region* found = FindRegion(highWord))
        return const_cast<Region*>(found);
    for (int index = 1; index < kFixedRegionCount; ++index)
    {
        if (m_Regions[index].table == nullptr)
        {
            // The slot counts as taken only once Mark gives it a table; if that allocation fails,
            // it stays available.
            m_Regions[index].highWord = highWord;
            return &m_Regions[index];
        }
    }
    auto* extra = static_cast<ExtraRegion*>(LowLevelAllocator::AllocateZeroed(1, sizeof(ExtraRegion)));
    if (extra == nullptr)
        return nullptr;
    extra->region.highWord = highWord;
    extra->next = m_ExtraRegions;
    m_ExtraRegions = extra;
    // Only counted here; TakeUnreportedRegions hands the count over and resets it.
    ++m_UnreportedRegions;
    return &extra->region;
}

// Answers false when memory runs out; tables created before the failure stay in place and in the
// byte total. Marking a block twice changes nothing.
bool AllocationOwnershipMap::Mark(const void* block, size_t& bookkeepingBytes)
{
    Region* region = FindOrAddRegion(HighWord(block));
    if (region == nullptr)
        return false;
    const Position at = PositionOf(block);
    // A region's top table has no parent to count it, so this count is discarded.
    uint32_t regionCount = 0;
    Level1* level1 = ObtainTable(region->table, regionCount, bookkeepingBytes);
    if (level1 == nullptr)
        return false;
    Level2* level2 = ObtainTable(level1->entries[at.level1], level1->count, bookkeepingBytes);
    if (level2 == nullptr)
        return false;
    Level3* level3 = ObtainTable(level2->entries[at.level2], level2->count, bookkeepingBytes);
    if (level3 == nullptr)
        return false;
    Leaf*& leafSlot = level3->entries[at.level3];
    if (leafSlot == nullptr && m_SpareLeaf != nullptr)
    {
        // The spare needs no zeroing, because Clear keeps a leaf only after its last bit is gone.
        // ObtainTable then finds the slot filled and does not count it again.
        leafSlot = m_SpareLeaf;
        m_SpareLeaf = nullptr;
        bookkeepingBytes += sizeof(Leaf);
        ++level3->count;
    }
    Leaf* leaf = ObtainTable(leafSlot, level3->count, bookkeepingBytes);
    if (leaf == nullptr)
        return false;
    const uint32_t mask = 1u << at.bit;
    if ((leaf->words[at.word] & mask) == 0)
    {
        leaf->words[at.word] |= mask;
        ++leaf->count;
    }
    return true;
}

// Answers false and changes nothing when the block is not marked.
bool AllocationOwnershipMap::Clear(const void* block, size_t& bookkeepingBytes)
{
    const Region* region = FindRegion(HighWord(block));
    if (region == nullptr || region->table == nullptr)
        return false;
    const Position at = PositionOf(block);
    Level2* level2 = region->table->entries[at.level1];
    if (level2 == nullptr)
        return false;
    Level3* level3 = level2->entries[at.level2];
    if (level3 == nullptr)
        return false;
    Leaf* leaf = level3->entries[at.level3];
    const uint32_t mask = 1u << at.bit;
    if (leaf == nullptr || (leaf->words[at.word] & mask) == 0)
        return false;
    leaf->words[at.word] &= ~mask;
    if (--leaf->count == 0)
    {
        // One empty leaf is kept, so clearing and marking around a leaf's last block need not free
        // and allocate each time. The upper tables stay until the map is destroyed.
        if (m_SpareLeaf == nullptr)
            m_SpareLeaf = leaf;
        else
            LowLevelAllocator::Free(leaf);
        level3->entries[at.level3] = nullptr;
        --level3->count;
        // Subtracted for a spare as well, which Mark adds back when it reuses the leaf.
        bookkeepingBytes -= sizeof(Leaf);
    }
    return true;
}

bool AllocationOwnershipMap::Contains(const void* block) const
{
    const Region* region = FindRegion(HighWord(block));
    if (region == nullptr || region->table == nullptr)
        return false;
    const Position at = PositionOf(block);
    const Level2* level2 = region->table->entries[at.level1];
    if (level2 == nullptr)
        return false;
    const Level3* level3 = level2->entries[at.level2];
    if (level3 == nullptr)
        return false;
    const Leaf* leaf = level3->entries[at.level3];
    return leaf != nullptr && (leaf->words[at.word] >> at.bit & 1u) != 0;
}

int AllocationOwnershipMap::RegionCount() const
{
    int count = 0;
    for (const Region& region : m_Regions)
        count += region.table != nullptr ? 1 : 0;
    for (const ExtraRegion* extra = m_ExtraRegions; extra != nullptr; extra = extra->next)
        ++count;
    return count;
}

int AllocationOwnershipMap::TakeUnreportedRegions()
{
    const int count = m_UnreportedRegions;
    m_UnreportedRegions = 0;
    return count;
}

void AllocationOwnershipMap::ReportRegionsBeyondTable(int count)
{
    for (int report = 0; report < count; ++report)
        ReportStringAtLine("Using memoryadresses from more that 16GB of memory", kReportError, 121);
}
