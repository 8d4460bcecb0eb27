/*
 * Allocates by rounding the request, taking a block from a free list whose blocks are all large
 * enough, and giving the unused tail back as a free block. Release merges a block with its free
 * neighbours before listing it again. Between calls a block is in a free list exactly when its
 * free bit is set, and no two free blocks are adjacent. The list is derived from the block's size,
 * so a block must be unlinked before its size changes and inserted only after its final size is
 * set. No lock is taken, so calls on one heap must not overlap.
 */
#include "Platform/tlsf/Tlsf.h"

#include <cstring>
#include <new>

// Every block starts with a 16-byte header: the physically previous block and the payload size, whose
// bit 0 marks a free block. A free block keeps its free-list links in its payload. The pool ends with
// a used sentinel block of size 0, so that walking and merging stop there.
struct TlsfHeap::Block
{
    Block* previousPhysical;
    size_t sizeAndFlags;
    // These links overlay the first 16 bytes of payload, which is why no payload may be smaller.
    // In a used block they are the caller's data.
    Block* nextFree;
    Block* previousFree;

    static constexpr size_t kFreeBit = 1;
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kMinimumPayload = 16;

    size_t Size() const { return sizeAndFlags & ~(kAlignment - 1); }
    bool IsFree() const { return (sizeAndFlags & kFreeBit) != 0; }
    // Keeps the free bit, and size must be a multiple of 16: a free block of 64 is stored as 65.
    void SetSize(size_t size) { sizeAndFlags = size | (sizeAndFlags & kFreeBit); }
    void SetFree(bool isFree) { sizeAndFlags = Size() | (isFree ? kFreeBit : 0); }
    char* Payload() { return reinterpret_cast<char*>(this) + kHeaderSize; }
    // Depends on the current size. The sentinel has no next block, so walks must stop at size 0.
    Block* Next() { return reinterpret_cast<Block*>(Payload() + Size()); }
    static Block* FromPayload(const void* payload)
    {
        return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(payload)) - kHeaderSize);
    }

    // Splits off everything after the first size bytes of payload as a new block and answers it, or
    // null when the rest is too small to form a block.
    Block* Split(size_t size)
    {
        // The rest needs a header and 16 bytes of payload. Keeping 64 bytes of a 96-byte block
        // leaves exactly that; an 80-byte block stays whole.
        if (Size() < size + kHeaderSize + kMinimumPayload)
            return nullptr;
        Block* rest = reinterpret_cast<Block*>(Payload() + size);
        rest->previousPhysical = this;
        // Reads the old size, so it must come before SetSize. The new block starts out marked
        // used, and callers that want it free set the bit.
        rest->sizeAndFlags = Size() - size - kHeaderSize;
        rest->Next()->previousPhysical = rest;
        SetSize(size);
        return rest;
    }

    // Takes the physically next block into this one.
    void Absorb(Block* next)
    {
        // The header of next becomes payload too: 32 and 64 bytes join to 32 + 16 + 64 = 112.
        // Next() below is right only once this size is set.
        SetSize(Size() + kHeaderSize + next->Size());
        Next()->previousPhysical = this;
    }
};

namespace
{
constexpr size_t kMaximumBlockSize = size_t(1) << 32;

// value must not be 0, for which the builtin is undefined; the same holds for LowestBit.
int HighestBit(size_t value)
{
    return 63 - __builtin_clzll(value);
}

int LowestBit(uint32_t value)
{
    return __builtin_ctz(value);
}

size_t AlignUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

uintptr_t AlignUp(const void* pointer, size_t alignment)
{
    return AlignUp(reinterpret_cast<uintptr_t>(pointer), alignment);
}
} // namespace

TlsfHeap* TlsfHeap::Create(void* memory, size_t bytes)
{
    if (memory == nullptr)
        return nullptr;
    const uintptr_t begin = AlignUp(memory, kAlignment);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(kAlignment - 1);
    const uintptr_t poolBegin = begin + AlignUp(sizeof(TlsfHeap), kAlignment);
    // One header for the first block and one for the sentinel. A pool of 1024 bytes thus starts as
    // one free block of 992.
    const size_t overhead = 2 * Block::kHeaderSize;
    if (end <= poolBegin || end - poolBegin < overhead + Block::kMinimumPayload)
        return nullptr;
    const size_t firstSize = end - poolBegin - overhead;
    if (firstSize >= kMaximumBlockSize)
        return nullptr;

    TlsfHeap* heap = new (reinterpret_cast<void*>(begin)) TlsfHeap();
    Block* first = reinterpret_cast<Block*>(poolBegin);
    first->previousPhysical = nullptr;
    first->sizeAndFlags = firstSize | Block::kFreeBit;
    Block* sentinel = first->Next();
    sentinel->previousPhysical = first;
    // Size 0 without the free bit: MergeWithNext never absorbs it, so merging needs no check for
    // the pool's end.
    sentinel->sizeAndFlags = 0;
    heap->m_PoolStart = first;
    heap->InsertFree(first);
    return heap;
}

void TlsfHeap::Destroy(TlsfHeap* heap)
{
    if (heap != nullptr)
        heap->~TlsfHeap();
}

// Answers 0 for a request of 2 GiB or more, which callers treat as refusal. A request of 0 becomes
// 16 and so still gets a block of its own; 20 becomes 32.
size_t TlsfHeap::AdjustRequest(size_t size)
{
    if (size >= kMaximumBlockSize / 2)
        return 0;
    const size_t adjusted = AlignUp(size, kAlignment);
    return adjusted < Block::kMinimumPayload ? Block::kMinimumPayload : adjusted;
}

// Sizes below 512 fall into linear classes of 16 bytes: 48 gives level 0, class 3. Above that, the
// top bit picks the first level and the next five bits the second: 1072 >> 5 is 33, less the
// leading 32 is 1, so level 2, class 1, which spans 1056 to 1087.
void TlsfHeap::MappingInsert(size_t size, int& firstLevel, int& secondLevel)
{
    if (size < kSmallBlockSize)
    {
        firstLevel = 0;
        secondLevel = static_cast<int>(size / (kSmallBlockSize / kSecondLevelCount));
        return;
    }
    const int highest = HighestBit(size);
    secondLevel = static_cast<int>((size >> (highest - kSecondLevelLog2)) ^ (size_t(1) << kSecondLevelLog2));
    firstLevel = highest - (kFirstLevelShift - 1);
}

bool TlsfHeap::MappingSearch(size_t size, int& firstLevel, int& secondLevel)
{
    // Rounding up to the next class boundary guarantees that any block of the class found fits.
    if (size >= kSmallBlockSize)
        size += (size_t(1) << (HighestBit(size) - kSecondLevelLog2)) - 1;
    // Keeps the first level below kFirstLevelCount: the largest size under the limit has top bit
    // 31 and maps to level 23, the last one.
    if (size >= kMaximumBlockSize)
        return false;
    MappingInsert(size, firstLevel, secondLevel);
    return true;
}

TlsfHeap::Block* TlsfHeap::FindSuitable(int& firstLevel, int& secondLevel) const
{
    // Hides the classes below the wanted one, whose blocks may be too small.
    uint32_t secondMap = m_SecondLevelBitmaps[firstLevel] & (~0u << secondLevel);
    if (secondMap == 0)
    {
        const uint32_t firstMap = m_FirstLevelBitmap & (~0u << (firstLevel + 1));
        if (firstMap == 0)
            return nullptr;
        // Any block of a higher level is large enough, so the lowest non-empty class there wastes
        // least. Its second-level map cannot be 0 while the first-level bit is set.
        firstLevel = LowestBit(firstMap);
        secondMap = m_SecondLevelBitmaps[firstLevel];
    }
    secondLevel = LowestBit(secondMap);
    return m_FreeLists[firstLevel][secondLevel];
}

void TlsfHeap::InsertFree(Block* block)
{
    int firstLevel = 0;
    int secondLevel = 0;
    MappingInsert(block->Size(), firstLevel, secondLevel);
    Block* head = m_FreeLists[firstLevel][secondLevel];
    block->nextFree = head;
    block->previousFree = nullptr;
    if (head != nullptr)
        head->previousFree = block;
    m_FreeLists[firstLevel][secondLevel] = block;
    m_FirstLevelBitmap |= 1u << firstLevel;
    m_SecondLevelBitmaps[firstLevel] |= 1u << secondLevel;
}

void TlsfHeap::RemoveFree(Block* block)
{
    int firstLevel = 0;
    int secondLevel = 0;
    // Finds the list from the present size, so the size must still be the one the block was
    // inserted with.
    MappingInsert(block->Size(), firstLevel, secondLevel);
    if (block->nextFree != nullptr)
        block->nextFree->previousFree = block->previousFree;
    if (block->previousFree != nullptr)
        block->previousFree->nextFree = block->nextFree;
    if (m_FreeLists[firstLevel][secondLevel] == block)
    {
        m_FreeLists[firstLevel][secondLevel] = block->nextFree;
        // The list has just become empty. Its bit must go, or FindSuitable would pick the class
        // and answer null, and the first-level bit goes only when no class of the level is left.
        if (block->nextFree == nullptr)
        {
            m_SecondLevelBitmaps[firstLevel] &= ~(1u << secondLevel);
            if (m_SecondLevelBitmaps[firstLevel] == 0)
                m_FirstLevelBitmap &= ~(1u << firstLevel);
        }
    }
}

TlsfHeap::Block* TlsfHeap::LocateFree(size_t size)
{
    int firstLevel = 0;
    int secondLevel = 0;
    if (!MappingSearch(size, firstLevel, secondLevel))
        return nullptr;
    Block* block = FindSuitable(firstLevel, secondLevel);
    if (block != nullptr)
        RemoveFree(block);
    // The block is out of its list but still carries the free bit until PrepareUsed clears it.
    return block;
}

// Answers the block that now covers the memory, which callers must use from here on. block itself
// must not be in a free list. One step is enough, since two free blocks never lie side by side.
TlsfHeap::Block* TlsfHeap::MergeWithPrevious(Block* block)
{
    Block* previous = block->previousPhysical;
    if (previous == nullptr || !previous->IsFree())
        return block;
    RemoveFree(previous);
    previous->Absorb(block);
    return previous;
}

void TlsfHeap::MergeWithNext(Block* block)
{
    Block* next = block->Next();
    if (!next->IsFree())
        return;
    RemoveFree(next);
    block->Absorb(next);
}

void TlsfHeap::ReleaseTail(Block* block, size_t size)
{
    Block* rest = block->Split(size);
    if (rest == nullptr)
        return;
    rest->SetFree(true);
    // Matters when Reallocate shrinks a block whose neighbour is free. It must precede the
    // insertion, because it changes the size that selects the list.
    MergeWithNext(rest);
    InsertFree(rest);
}

void* TlsfHeap::PrepareUsed(Block* block, size_t size)
{
    ReleaseTail(block, size);
    block->SetFree(false);
    return block->Payload();
}

void* TlsfHeap::Allocate(size_t size)
{
    const size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    Block* block = LocateFree(adjusted);
    return block != nullptr ? PrepareUsed(block, adjusted) : nullptr;
}

void* TlsfHeap::AllocateAligned(size_t alignment, size_t size)
{
    if (alignment <= kAlignment)
        return Allocate(size);
    const size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;

    // The block found may start too early: the piece before the aligned payload must be able to stand
    // as a free block of its own, so ask for enough room to move past it.
    const size_t gapMinimum = Block::kHeaderSize + Block::kMinimumPayload;
    // Also keeps the sum below from overflowing.
    if (alignment >= kMaximumBlockSize)
        return nullptr;
    Block* block = LocateFree(adjusted + alignment + gapMinimum);
    if (block == nullptr)
        return nullptr;

    char* payload = block->Payload();
    uintptr_t aligned = AlignUp(payload, alignment);
    size_t gap = aligned - reinterpret_cast<uintptr_t>(payload);
    // With alignment 32 and a payload at 0x10, the gap to 0x20 is 16, too small for a block.
    // Moving on to 0x40 makes it 48: a 32-byte free payload plus the header of the aligned block.
    if (gap != 0 && gap < gapMinimum)
    {
        aligned = AlignUp(payload + gapMinimum, alignment);
        gap = aligned - reinterpret_cast<uintptr_t>(payload);
    }
    if (gap != 0)
    {
        Block* leading = block;
        block = leading->Split(gap - Block::kHeaderSize);
        leading->SetFree(true);
        // No merge is needed: the block before it was not free, and the one after it is about to
        // be used.
        InsertFree(leading);
    }
    return PrepareUsed(block, adjusted);
}

void* TlsfHeap::Reallocate(void* payload, size_t alignment, size_t size)
{
    if (payload == nullptr)
        return AllocateAligned(alignment, size);
    if (size == 0)
    {
        Free(payload);
        return nullptr;
    }
    const size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;

    Block* block = Block::FromPayload(payload);
    const size_t current = block->Size();
    Block* next = block->Next();
    // Only the following block can help in place. With 64 bytes and a free 128 behind them, 64 +
    // 16 + 128 = 208 are available; a request of 112 then leaves a free block of 80.
    const size_t available = current + (next->IsFree() ? Block::kHeaderSize + next->Size() : 0);
    const bool aligned =
        alignment <= kAlignment || (reinterpret_cast<uintptr_t>(payload) & (alignment - 1)) == 0;
    if (aligned && adjusted <= available)
    {
        if (adjusted > current)
            MergeWithNext(block);
        ReleaseTail(block, adjusted);
        return payload;
    }

    // The old block is released only after the copy, so a failed move leaves it intact.
    void* moved = AllocateAligned(alignment, size);
    if (moved == nullptr)
        return nullptr;
    // The smaller of both sizes, since a move forced by alignment may also shrink the block.
    std::memcpy(moved, payload, current < size ? current : size);
    Free(payload);
    return moved;
}

void TlsfHeap::Free(void* payload)
{
    if (payload == nullptr)
        return;
    Block* block = Block::FromPayload(payload);
    block->SetFree(true);
    // The result replaces block, because after a merge the header starts at the previous block.
    // Freeing 64 bytes between free blocks of 32 and 48 yields one of 176.
    block = MergeWithPrevious(block);
    MergeWithNext(block);
    InsertFree(block);
}

size_t TlsfHeap::UsableSize(const void* payload)
{
    return payload != nullptr ? Block::FromPayload(payload)->Size() : 0;
}

// Walks the pool in address order first, then all free lists, and compares the number of free
// blocks seen. A block marked free but missing from the lists shows only in that comparison.
bool TlsfHeap::Check() const
{
    size_t freeInChain = 0;
    const Block* previous = nullptr;
    for (Block* block = m_PoolStart;; block = block->Next())
    {
        if (block->previousPhysical != previous)
            return false;
        if (block->Size() == 0)
        {
            if (block->IsFree())
                return false;
            break;
        }
        if (block->IsFree())
        {
            if (previous != nullptr && previous->IsFree())
                return false;
            ++freeInChain;
        }
        previous = block;
    }

    size_t freeInLists = 0;
    for (int firstLevel = 0; firstLevel < kFirstLevelCount; ++firstLevel)
    {
        const bool firstBit = (m_FirstLevelBitmap >> firstLevel) & 1;
        if (firstBit != (m_SecondLevelBitmaps[firstLevel] != 0))
            return false;
        for (int secondLevel = 0; secondLevel < kSecondLevelCount; ++secondLevel)
        {
            const Block* head = m_FreeLists[firstLevel][secondLevel];
            const bool secondBit = (m_SecondLevelBitmaps[firstLevel] >> secondLevel) & 1;
            if (secondBit != (head != nullptr))
                return false;
            const Block* previousFree = nullptr;
            for (const Block* block = head; block != nullptr; block = block->nextFree)
            {
                int blockFirst = 0;
                int blockSecond = 0;
                MappingInsert(block->Size(), blockFirst, blockSecond);
                // The back link must name the block just visited, which also ends the loop on a
                // list that runs in a circle.
                if (!block->IsFree() || block->previousFree != previousFree || blockFirst != firstLevel ||
                    blockSecond != secondLevel)
                    return false;
                previousFree = block;
                ++freeInLists;
            }
        }
    }
    return freeInChain == freeInLists;
}

void TlsfHeap::Walk(BlockVisitor visit, void* user) const
{
    // The step to the next block reads the header after visit returns, so the visitor must not
    // allocate or free in this heap. The sentinel is not visited.
    for (Block* block = m_PoolStart; block->Size() != 0; block = block->Next())
        visit(block->Payload(), block->Size(), !block->IsFree(), user);
}
