/*
 * Hands out small blocks from pages cut into slots of one size class, and tracks large system
 * blocks with one bit each in tables found by address. Each class allocates from one page, its
 * bin; other pages with both live and free slots wait in m_Listed, and empty pages on one list for
 * all classes. Other threads push the blocks they release onto atomic lists, which the shard takes
 * over in AllocateSmallSlow, RefillBin and Retire. Bins, page counts and bits are changed without
 * atomic read-modify-write, so a single thread must hold the shard, as its owner or by adopting
 * it.
 */
#include "Runtime/foundation/memory/HeapShard.h"

#include "Runtime/foundation/memory/HeapShardSet.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"

#include <algorithm>
#include <new>
#include <thread>

HeapShard::HeapShard(HeapShardSet& set) : m_Set(set)
{
    // A bin without a page points to g_NoSmallPage, not null; the other methods test for that
    // address.
    for (SmallPage*& bin : m_Bins)
        bin = &g_NoSmallPage;
}

HeapShard::~HeapShard()
{
    // The bins' pages count their live slots again: the cut ones less the free ones.
    for (uint32_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
    {
        SmallPage* page = m_Bins[sizeClass];
        if (page == &g_NoSmallPage)
            continue;
        // While a page serves a bin its used count is not kept up, so it is worked out here: 100
        // slots cut and 30 on the bin's free list leave 70.
        page->used = page->carved.load(std::memory_order_relaxed);
        for (void* block = m_Free[sizeClass]; block != nullptr; block = *static_cast<void**>(block))
            --page->used;
    }
    for (SmallSegment* segment = m_Segments; segment != nullptr;)
    {
        SmallSegment* next = segment->next;
        SmallSegment::Release(segment);
        segment = next;
    }
    // Root entries are chosen by the address bits from 32 up, and each Level1 leads to leaves of
    // bit words. The leaves go first, since their addresses are held in the Level1 freed after
    // them.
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

// Small blocks.

bool HeapShard::ReleaseSmallIfOwn(void* block)
{
    uint64_t word = 0;
    SmallPage* page = FindOwnLiveSlot(block, word);
    if (page == nullptr)
        return false;
    // The header gets the same word that Carve gives an unused slot, so a second release no longer
    // finds a live block. The size is still at hand in word, above its lowest bit: a word of 129
    // means 64 bytes.
    AllocationHeader::AtomicWord(block).store(AllocationHeader::kCachedBit, std::memory_order_release);
    CountRelease(static_cast<size_t>(word >> 1));
    FreeSlot(*page, block);
    return true;
}

bool HeapShard::IsLiveSmallBlock(SmallSegment& segment, const void* block)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    const SmallPage& page = segment.PageOf(address);
    const uint32_t size = page.slotSize.load(std::memory_order_acquire);
    const uint32_t offset = static_cast<uint32_t>(address & (SmallPage::kSize - 1));
    const uint32_t first = SmallPage::FirstBlockOffset(address);
    // Accepts only the start of a slot that has been cut. With slots of 64 bytes and a first block
    // at offset 16, offset 144 is slot 2 and needs carved to be at least 3, while offset 150 falls
    // inside a slot and fails. The header is read only after this, because an uncut slot has none
    // yet.
    if (size == 0 || offset < first || (offset - first) % size != 0 ||
        (offset - first) / size >= page.carved.load(std::memory_order_acquire))
        return false;
    // The page may have been given to another class meanwhile: then the header read was no header.
    return AllocationHeader::IsLive(block) && page.slotSize.load(std::memory_order_acquire) == size;
}

// A slot of the bin's page goes straight onto the bin's free list and changes no count. A slot of
// another page goes onto that page's own list and lowers used.
void HeapShard::FreeSlot(SmallPage& page, void* block)
{
    if (&page == m_Bins[page.sizeClass])
    {
        *static_cast<void**>(block) = m_Free[page.sizeClass];
        m_Free[page.sizeClass] = block;
        return;
    }
    --page.used;
    void* first = page.free;
    *static_cast<void**>(block) = first;
    page.free = block;
    // Only two changes matter to the lists: the first free slot, which makes the page worth
    // listing, and the last live slot gone, which makes it empty. In between the page is listed
    // already.
    if (first == nullptr || page.used == 0)
        PageChanged(page);
}

void HeapShard::PageChanged(SmallPage& page)
{
    if (page.used == 0)
    {
        // Taken off its class list first, because the list of empty pages uses the same previous
        // and next links.
        Unlist(page);
        PutEmptyPage(page);
        return;
    }
    if (page.listed)
        return;
    SmallPage*& first = m_Listed[page.sizeClass];
    page.previous = nullptr;
    page.next = first;
    if (first != nullptr)
        first->previous = &page;
    first = &page;
    page.listed = true;
}

void HeapShard::Unlist(SmallPage& page)
{
    // PageChanged calls this for full pages as well, which are on no list.
    if (!page.listed)
        return;
    if (page.previous != nullptr)
        page.previous->next = page.next;
    else
        m_Listed[page.sizeClass] = page.next;
    if (page.next != nullptr)
        page.next->previous = page.previous;
    page.next = page.previous = nullptr;
    page.listed = false;
}

void* HeapShard::AllocateSmallSlow(size_t size)
{
    // Returned blocks are taken before the refill, as they may already fill the bin and spare a
    // new page.
    if (HasReturnedBlocks())
        TakeReturnedBlocks();
    const uint32_t sizeClass = ClassOf(size);
    if (m_Free[sizeClass] == nullptr && !RefillBin(sizeClass))
        return nullptr;
    // The bin's list now has a slot, so the ordinary path is run again and does the taking and
    // counting.
    return TryAllocateSmall(size);
}

// Called when the bin has no free slot.
bool HeapShard::RefillBin(uint32_t sizeClass)
{
    // Sources are tried in order: uncut slots of the bin's page, blocks returned to that page, a
    // listed page of the class, then an empty or new page. True means that m_Free[sizeClass] holds
    // at least one slot.
    SmallPage* page = m_Bins[sizeClass];
    if (page != &g_NoSmallPage)
    {
        if (page->carved.load(std::memory_order_relaxed) < page->capacity)
        {
            m_Free[sizeClass] = Carve(*page, nullptr);
            return true;
        }
        if (RefillFromBinPageOrLetGo(*page))
            return true;
    }
    // The bin's page is full: a listed page of the class, or an empty page, takes its place. A bin's page
    // is never listed for its returned blocks, so it takes them now and asks for no notice.
    if (SmallPage* listed = m_Listed[sizeClass])
    {
        Unlist(*listed);
        m_Bins[sizeClass] = listed;
        const uint64_t word = listed->returned.exchange(0, std::memory_order_acquire);
        m_Free[sizeClass] =
            Prepend(SmallPage::ReturnedList(word), SmallPage::ReturnedCount(word), listed->free);
        listed->free = nullptr;
        return true;
    }
    SmallPage* fresh = TakeEmptyPage();
    if (fresh == nullptr)
        return false;
    const uint32_t slotSize = SlotSizeOf(sizeClass);
    const uint32_t first = SmallPage::FirstBlockOffset(reinterpret_cast<uintptr_t>(fresh->start));
    fresh->sizeClass = static_cast<uint16_t>(sizeClass);
    fresh->capacity = static_cast<uint32_t>((SmallPage::kSize - (first - 8)) / slotSize);
    // This is 2^32 / slotSize rounded up, which lets a multiplication stand in for a division: for
    // 48 it is 89478486, and 96 times that, shifted right by 32, gives 2.
    fresh->reciprocal = static_cast<uint32_t>(((uint64_t(1) << 32) + slotSize - 1) / slotSize);
    fresh->used = 0;
    fresh->free = nullptr;
    fresh->carved.store(0, std::memory_order_relaxed);
    // Published after carved: a thread that acquires this size in IsLiveSmallBlock also sees the
    // count reset to 0, and accepts no slot until Carve has cut it.
    fresh->slotSize.store(slotSize, std::memory_order_release);
    m_Bins[sizeClass] = fresh;
    m_Free[sizeClass] = Carve(*fresh, nullptr);
    return true;
}

// Needs a page that is fully cut and a bin list that is empty. Either returned blocks fill the bin
// and the answer is true, or the page is set to ask for notice and the answer is false, so that
// RefillBin can put another page in its place.
bool HeapShard::RefillFromBinPageOrLetGo(SmallPage& page)
{
    const uint32_t sizeClass = page.sizeClass;
    for (;;)
    {
        if (SmallPage::ReturnedCount(page.returned.load(std::memory_order_relaxed)) != 0)
        {
            // Nothing else is on the bin's list: the returned blocks become it as they are.
            const uint64_t word = page.returned.exchange(0, std::memory_order_acquire);
            m_Free[sizeClass] = SmallPage::ReturnedList(word);
            return true;
        }
        // The page may still wait on the shard's list from before it became the bin's: it is taken off
        // before it asks to be listed again, so that it is never on the list twice.
        if (m_ReturnedPages.load(std::memory_order_relaxed) != nullptr)
        {
            TakeReturnedPages();
            if (m_Free[sizeClass] != nullptr)
                return true;
            // The shard's list has been drained, but blocks may have come back to the page
            // meanwhile, so its own word is looked at again.
            continue;
        }
        uint64_t empty = 0;
        // The exchange succeeds only while nothing has been returned. A block pushed since the
        // check above makes it fail, and the next round takes that block instead of leaving it on
        // a page that asked for no notice.
        if (page.returned.compare_exchange_strong(empty, SmallPage::kReturnNotify, std::memory_order_acq_rel))
        {
            // At this moment no slot is uncut, free or returned, so each one counts as live.
            // TakePageReturns subtracts the later returns.
            page.used = page.capacity;
            return false;
        }
    }
}

// Turns the bin's page back into an ordinary one with its own free list and used count. The bin
// must have a real page, since the shared g_NoSmallPage would be written to otherwise.
void HeapShard::LetBinPageGo(uint32_t sizeClass)
{
    SmallPage& page = *m_Bins[sizeClass];
    uint32_t freeSlots = 0;
    for (void* block = m_Free[sizeClass]; block != nullptr; block = *static_cast<void**>(block))
        ++freeSlots;
    // One exchange takes the blocks returned so far and asks for notice of the next, so no return
    // can slip in between the two.
    const uint64_t word = page.returned.exchange(SmallPage::kReturnNotify, std::memory_order_acquire);
    const uint32_t returned = SmallPage::ReturnedCount(word);
    page.free = Prepend(SmallPage::ReturnedList(word), returned, m_Free[sizeClass]);
    // With 100 slots cut, 20 on the bin's list and 5 returned, 75 are live.
    page.used = page.carved.load(std::memory_order_relaxed) - freeSlots - returned;
    m_Free[sizeClass] = nullptr;
    m_Bins[sizeClass] = &g_NoSmallPage;
    // A page with live blocks and no free slot stays unlisted until one of its blocks is released.
    if (page.used == 0 || page.free != nullptr)
        PageChanged(page);
}

// Joins two free lists by walking the first only, so the cost depends on count and not on the
// length of rest. count must be the exact length of first: for 3 blocks the loop takes two steps
// and links the third to rest.
void* HeapShard::Prepend(void* first, uint32_t count, void* rest)
{
    if (count == 0)
        return rest;
    if (rest == nullptr)
        return first;
    void* last = first;
    for (uint32_t index = 1; index < count; ++index)
        last = *static_cast<void**>(last);
    *static_cast<void**>(last) = rest;
    return first;
}

// About 4 KB of slots at a time: a new page is touched as it fills.
void* HeapShard::Carve(SmallPage& page, void* head)
{
    const uint32_t slotSize = page.slotSize.load(std::memory_order_relaxed);
    const uint32_t carved = page.carved.load(std::memory_order_relaxed);
    // Slots of 48 bytes are cut 85 at a time, and slots above 4096 bytes one at a time, never past
    // the page's capacity.
    const uint32_t count = std::min(page.capacity - carved, std::max(1u, 4096u / slotSize));
    char* firstBlock = page.start + SmallPage::FirstBlockOffset(reinterpret_cast<uintptr_t>(page.start)) +
                       size_t(carved) * slotSize;
    // Runs from the highest slot down, so the list starts at the lowest address and the slots are
    // handed out in rising order.
    for (uint32_t index = count; index-- > 0;)
    {
        char* block = firstBlock + size_t(index) * slotSize;
        AllocationHeader::AtomicWord(block).store(AllocationHeader::kCachedBit, std::memory_order_relaxed);
        *reinterpret_cast<void**>(block) = head;
        head = block;
    }
    // Released after the headers are written: a thread that acquires the new count in
    // IsLiveSmallBlock finds a header in each slot below it.
    page.carved.store(carved + count, std::memory_order_release);
    return head;
}

SmallPage* HeapShard::TakeEmptyPage()
{
    LockEmptyPages();
    if (SmallPage* page = m_EmptyFirst)
    {
        m_EmptyFirst = page->next;
        if (m_EmptyFirst != nullptr)
            m_EmptyFirst->previous = nullptr;
        else
            m_EmptyLast = nullptr;
        page->next = page->previous = nullptr;
        if (page->committed)
            m_CommittedEmptyPages.store(CommittedEmptyPages() - 1, std::memory_order_relaxed);
        page->committed = true;
        UnlockEmptyPages();
        return page;
    }
    // The lock is let go before a segment is asked for, so no other thread spins through that
    // call.
    UnlockEmptyPages();
    // Pages are cut from the newest segment alone. A new one is obtained only when that is used
    // up, so the older segments have no uncut pages.
    if (m_Segments == nullptr || m_Segments->pagesCut == SmallSegment::kPageCount)
    {
        SmallSegment* segment = SmallSegment::Obtain(this, &m_Set);
        if (segment == nullptr)
            return nullptr;
        segment->next = m_Segments;
        m_Segments = segment;
        m_MapBytes.store(m_MapBytes.load(std::memory_order_relaxed) + sizeof(SmallSegment),
                         std::memory_order_relaxed);
    }
    return &m_Segments->pages[m_Segments->pagesCut++];
}

// Pages with their memory are taken first; beyond kRetainedEmptyPages of them, an emptied page gives its
// memory back and waits at the end.
void HeapShard::PutEmptyPage(SmallPage& page)
{
    // With a size of 0, IsLiveSmallBlock turns down each address in the page, so other threads
    // stop taking its old slots for blocks.
    page.slotSize.store(0, std::memory_order_release);
    page.carved.store(0, std::memory_order_release);
    page.free = nullptr;
    // No block of the page is live, so no other thread returns one to it.
    page.returned.store(0, std::memory_order_relaxed);
    LockEmptyPages();
    // Pages that keep their memory go to the front and the others to the back. TakeEmptyPage thus
    // reuses memory first, and DecommitEmptyPagesBeyond may stop at the first page without any.
    if (CommittedEmptyPages() < kRetainedEmptyPages)
    {
        page.previous = nullptr;
        page.next = m_EmptyFirst;
        if (m_EmptyFirst != nullptr)
            m_EmptyFirst->previous = &page;
        else
            m_EmptyLast = &page;
        m_EmptyFirst = &page;
        m_CommittedEmptyPages.store(CommittedEmptyPages() + 1, std::memory_order_relaxed);
        UnlockEmptyPages();
        return;
    }
    SmallSegment::Decommit(page);
    page.next = nullptr;
    page.previous = m_EmptyLast;
    if (m_EmptyLast != nullptr)
        m_EmptyLast->next = &page;
    else
        m_EmptyFirst = &page;
    m_EmptyLast = &page;
    UnlockEmptyPages();
}

void HeapShard::ReleaseRetainedPages()
{
    // Works on the empty list alone and under its lock; bins and pages with live blocks are not
    // touched.
    LockEmptyPages();
    DecommitEmptyPagesBeyond(kKeptEmptyPages);
    UnlockEmptyPages();
}

// The committed pages lead the list, so the pages decommitted here stay behind those kept.
void HeapShard::DecommitEmptyPagesBeyond(uint32_t keep)
{
    uint32_t committed = 0;
    for (SmallPage* page = m_EmptyFirst; page != nullptr && page->committed; page = page->next)
    {
        // With five committed pages and keep at 2, the third to fifth give up their memory and the
        // count is set to 2.
        if (++committed > keep)
            SmallSegment::Decommit(*page);
    }
    m_CommittedEmptyPages.store(std::min(committed, keep), std::memory_order_relaxed);
}

// Held only around list changes and the rare release; a release holds it through its system calls.
void HeapShard::LockEmptyPages()
{
    // The inner loop only reads until the lock looks free, which avoids writing to the shared flag
    // while waiting. The lock is not recursive: a thread that takes it twice waits forever.
    while (m_EmptyLocked.exchange(true, std::memory_order_acquire))
    {
        while (m_EmptyLocked.load(std::memory_order_relaxed))
            std::this_thread::yield();
    }
}

// Large blocks.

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
    // The release store pairs with the acquire loads in FindLeaf, so a thread that sees the table
    // also sees it zeroed. On failure the slot stays null, and a later call tries again.
    slot.store(table, std::memory_order_release);
    return table;
}

HeapShard::Leaf* HeapShard::FindLeaf(uintptr_t address) const
{
    const uintptr_t high = address >> 32;
    const std::atomic<Level1*>* root = m_Root.load(std::memory_order_acquire);
    // Addresses beyond the root's reach are turned away before they could index past its end.
    if (root == nullptr || high >= (uintptr_t(1) << kRootBits))
        return nullptr;
    const Level1* level1 = root[high].load(std::memory_order_acquire);
    if (level1 == nullptr)
        return nullptr;
    return level1->leaves[(address >> kLeafShift) & ((uint32_t(1) << kLevel1Bits) - 1)].load(
        std::memory_order_acquire);
}

// Builds the missing levels on the way to the leaf. It must run on the thread that holds the
// shard, because two threads could each create the same table. Null means that the address is out
// of reach or a table or region record could not be had.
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
    // An empty root entry means this shard has no table for the 4 GB region yet, so the set is
    // told before one is made.
    if (root[high].load(std::memory_order_relaxed) == nullptr &&
        !m_Set.RecordRegion(static_cast<uint32_t>(high)))
        return nullptr;
    Level1* level1 = ObtainTable(root[high]);
    if (level1 == nullptr)
        return nullptr;
    Leaf* leaf = ObtainTable(level1->leaves[(address >> kLeafShift) & ((uint32_t(1) << kLevel1Bits) - 1)]);
    if (leaf == nullptr)
        return nullptr;
    // Remembers the leaf for ReleaseLargeIfLive, replacing whatever shared the index. Leaves are
    // kept until the destructor, so the pointer does not go stale.
    m_RecentLeaves[RecentIndex(address)] = {address >> kLeafShift, leaf};
    return leaf;
}

bool HeapShard::ReleaseLargeIfLive(void* block)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    const RecentLeaf& recent = m_RecentLeaves[RecentIndex(address)];
    Leaf* leaf = (address >> kLeafShift) == recent.key ? recent.leaf : FindLeaf(address);
    if (leaf == nullptr)
        return false;
    std::atomic<uint64_t>& word = leaf->words[WordIndex(address)];
    const uint64_t bits = word.load(std::memory_order_relaxed);
    // Both tests are needed. The bit shows that a header may be read at all, and the header rules
    // out a block that another thread has returned, whose bit stays set until TakeReturnedBlocks
    // clears it.
    if ((bits & BitOf(address)) == 0 || !AllocationHeader::IsLive(block))
        return false;
    CountRelease(AllocationHeader::Size(block));
    // The bit goes before the memory does; otherwise OwnsLive on another thread could follow it to
    // a header that has been freed.
    word.store(bits & ~BitOf(address), std::memory_order_release);
    FreeSystemMemory(block);
    return true;
}

bool HeapShard::OwnsLive(const void* block) const
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    // An address in a small segment is settled here and is never looked up in the large-block
    // tables.
    if (SmallSegment* segment = FindSmallSegment(address))
        return segment->owner == this && IsLiveSmallBlock(*segment, block);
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
    // The leaf is used without a null check, so the block must have been marked by this shard.
    std::atomic<uint64_t>& word = FindLeaf(address)->words[WordIndex(address)];
    word.store(word.load(std::memory_order_relaxed) & ~BitOf(address), std::memory_order_release);
}

void HeapShard::FreeSystemMemory(void* block)
{
    m_Set.FreeSystemMemory(AllocationHeader::Start(block));
}

// Blocks released by other threads.

void HeapShard::ReturnFromOtherThread(void* block, size_t size)
{
    // Marked before the block is published on a list, so that from here on it no longer counts as
    // live, although its slot or bit is still held.
    AllocationHeader::MarkReleased(block);
    m_RemoteUsed.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    m_RemoteCount.fetch_add(1, std::memory_order_relaxed);
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    if (SmallSegment* segment = FindSmallSegment(address))
    {
        ReturnToPage(segment->PageOf(address), block);
    }
    else
    {
        // The link is kept in the released block itself. The release order makes it visible to
        // TakeReturnedBlocks, which takes the whole list with one exchange.
        void* first = m_Returned.load(std::memory_order_relaxed);
        do
            *static_cast<void**>(block) = first;
        while (!m_Returned.compare_exchange_weak(first, block, std::memory_order_release,
                                                 std::memory_order_relaxed));
    }

    // A shard without a thread is emptied by whoever returns a block to it.
    while (!IsOwned() && HasReturnedBlocks() && TryAdopt())
        Retire();
}

void HeapShard::ReturnToPage(SmallPage& page, void* block)
{
    uint64_t word = page.returned.load(std::memory_order_relaxed);
    uint64_t pushed = 0;
    do
    {
        *static_cast<void**>(block) = SmallPage::ReturnedList(word);
        // One word packs the list's first block, its length and the notice flag, so they change
        // together. A word with count 2 becomes count 3 with this block in front, and the flag is
        // left out, so only one push sees it.
        pushed = ((uint64_t{SmallPage::ReturnedCount(word)} + 1) << SmallPage::kReturnCountShift) |
                 reinterpret_cast<uintptr_t>(block);
    } while (!page.returned.compare_exchange_weak(word, pushed, std::memory_order_acq_rel,
                                                  std::memory_order_relaxed));
    // Acquiring the owner's notice request orders this write of the page's link after the owner's last read
    // of it (TakeReturnedPages reads the link before it asks for notice again).
    if ((word & SmallPage::kReturnNotify) == 0)
        return;
    // The page asked for notice (and cleared its request with this push): it is listed once.
    SmallPage* first = m_ReturnedPages.load(std::memory_order_relaxed);
    do
        page.nextReturned = first;
    while (!m_ReturnedPages.compare_exchange_weak(first, &page, std::memory_order_release,
                                                  std::memory_order_relaxed));
}

void HeapShard::TakeReturnedBlocks()
{
    if (m_ReturnedPages.load(std::memory_order_relaxed) != nullptr)
        TakeReturnedPages();
    for (void* block = m_Returned.exchange(nullptr, std::memory_order_acquire); block != nullptr;)
    {
        // The link and the bit are dealt with before the memory is freed: the link lies in that
        // memory, and the address may be handed out again at once.
        void* next = *static_cast<void**>(block);
        ClearBit(block);
        FreeSystemMemory(block);
        block = next;
    }
}

void HeapShard::TakeReturnedPages()
{
    for (SmallPage* page = m_ReturnedPages.exchange(nullptr, std::memory_order_acquire); page != nullptr;)
    {
        // Read first: once its blocks are taken, the page may be listed again at once.
        SmallPage* next = page->nextReturned;
        TakePageReturns(*page);
        page = next;
    }
}

// A listed page's blocks stay live (or returned) until taken here, so the page still holds its class.
void HeapShard::TakePageReturns(SmallPage& page)
{
    const uint32_t sizeClass = page.sizeClass;
    const bool binPage = &page == m_Bins[sizeClass];
    // A page other than the bin's asks for notice of its next returned block again.
    const uint64_t word =
        page.returned.exchange(binPage ? 0 : SmallPage::kReturnNotify, std::memory_order_acq_rel);
    const uint32_t count = SmallPage::ReturnedCount(word);
    // A listed page can have nothing left to take, since RefillBin may have emptied its word when
    // it became the bin's page.
    if (count == 0)
        return;
    void* first = SmallPage::ReturnedList(word);
    if (binPage)
    {
        m_Free[sizeClass] = Prepend(first, count, m_Free[sizeClass]);
        return;
    }
    // Read before the lists are joined, as PageChanged is due only when the page gains its first
    // free slot or loses its last live one. A full page with 10 live blocks and 3 returned drops
    // to 7 and is listed.
    const bool hadFreeSlots = page.free != nullptr;
    page.free = Prepend(first, count, page.free);
    page.used -= count;
    if (!hadFreeSlots || page.used == 0)
        PageChanged(page);
}

void HeapShard::Retire()
{
    // Taken first: a bin's page may still wait on the list and must not be listed twice.
    TakeReturnedBlocks();
    for (uint32_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
    {
        if (m_Bins[sizeClass] != &g_NoSmallPage)
            LetBinPageGo(sizeClass);
    }
    // Taken again for blocks that came back while the bins were let go; pages emptied by them
    // still lose their memory in the next step.
    TakeReturnedBlocks();
    LockEmptyPages();
    DecommitEmptyPagesBeyond(0);
    UnlockEmptyPages();
    // Last, since another thread may adopt the shard from here on. A block returned after the
    // second taking is picked up by the loop in ReturnFromOtherThread, which adopts the shard and
    // retires it again.
    m_Owned.store(0, std::memory_order_release);
}
