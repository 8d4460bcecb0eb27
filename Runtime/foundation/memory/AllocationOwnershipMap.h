#pragma once
#include <cstddef>
#include <cstdint>

// Records which 16-byte granules start a live block, so that ownership of any address is answered in
// constant time without touching the address. Below a 4 GB region (address bits 32-63) four levels
// split the low 32 bits: 128 entries by bits 25-31, 128 by bits 18-24, 32 by bits 13-17, and a leaf of
// 16 words by bits 9-12 whose bit (address bits 4-8) marks one granule; a leaf covers 8 KB.
//
// Five regions sit in a fixed table (region 0 is the one below 4 GB). A process may hand out addresses
// in more regions than that on 64-bit Linux: further regions are kept in a list and answered just as
// correctly, and each is reported once. The report is not made while a block is being recorded (that
// is inside an allocation, where a console hook that allocates would re-enter the caller): the owner
// takes the count of new regions and reports them later, from its per-frame update. An address in a
// region that holds no block is not owned.
//
// Tables are allocated zeroed on demand from the system heap; their bytes are counted into the
// bookkeeping counter handed to Mark and Clear. Not thread-safe: the owner locks.
class AllocationOwnershipMap
{
public:
    static constexpr int kFixedRegionCount = 5;

    AllocationOwnershipMap() = default;
    ~AllocationOwnershipMap();
    AllocationOwnershipMap(const AllocationOwnershipMap&) = delete;
    AllocationOwnershipMap& operator=(const AllocationOwnershipMap&) = delete;

    // False when a table could not be obtained; the block is then not recorded.
    bool Mark(const void* block, size_t& bookkeepingBytes);
    // Clears the block's granule; a leaf left empty is released. Answers whether the granule was set.
    bool Clear(const void* block, size_t& bookkeepingBytes);
    bool Contains(const void* block) const;

    // Distinct 4 GB regions that have held blocks.
    int RegionCount() const;

    // Regions added beyond the fixed table since the last call.
    int TakeUnreportedRegions();
    static void ReportRegionsBeyondTable(int count);

private:
    struct Leaf;
    struct Level3;
    struct Level2;
    struct Level1;
    struct Region
    {
        uint32_t highWord = 0;
        Level1* table = nullptr;
    };
    struct ExtraRegion
    {
        Region region;
        ExtraRegion* next;
    };

    const Region* FindRegion(uint32_t highWord) const;
    Region* FindOrAddRegion(uint32_t highWord);
    static void ReleaseRegion(Region& region);

    Region m_Regions[kFixedRegionCount];
    ExtraRegion* m_ExtraRegions = nullptr;
    int m_UnreportedRegions = 0;
    // The last leaf released, kept (empty, and out of the bookkeeping) for the next leaf needed, so that
    // a block allocated and released alone does not obtain and release a leaf every time.
    Leaf* m_SpareLeaf = nullptr;
};
