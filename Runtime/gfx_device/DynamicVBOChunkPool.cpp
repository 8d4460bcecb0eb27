/*
 * Hands out chunk records from pages and takes them back by frame. Acquire moves a record from the
 * free list to the live list, and ReleaseUpTo or ReleaseAll moves it back; pages themselves are
 * freed only by Destroy. The lists and counts change under one lock, while the frame counter is a
 * separate atomic that Destroy leaves as it is.
 */
#include "Runtime/gfx_device/DynamicVBOChunkPool.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/FastLock.h"

#include <atomic>

namespace
{
constexpr uint32_t kRecordsPerPage = 255;

struct Page
{
    DynamicVBOChunkState records[kRecordsPerPage];
    Page* next;
};

// Between calls, freeCount + liveCount equals 255 x pageCount.
struct Pool
{
    Page* pages = nullptr;
    DynamicVBOChunkState* freeList = nullptr;
    uint32_t freeCount = 0;
    uint32_t pageCount = 0;
    DynamicVBOChunkState* live = nullptr;
    uint32_t liveCount = 0;
};

FastLock& GetLock()
{
    // Built on first use, so it is ready whichever caller comes first.
    static FastLock lock;
    return lock;
}

Pool* g_Pool = nullptr;
std::atomic<int32_t> g_Frame{0};

void AddPage(Pool& pool)
{
    Page* page = static_cast<Page*>(OXLEN_MALLOC(kMemGfxDevice, sizeof(Page)));
    page->next = pool.pages;
    pool.pages = page;
    ++pool.pageCount;
    // The page is raw memory and only the links are set here; Acquire resets the other fields.
    for (DynamicVBOChunkState& record : page->records)
    {
        record.next = pool.freeList;
        pool.freeList = &record;
    }
    pool.freeCount += kRecordsPerPage;
}

// Expects the lock to be held and the state to be live. The neighbours are joined before next is
// reused as the free list link.
void Unlink(Pool& pool, DynamicVBOChunkState& state)
{
    if (state.previous != nullptr)
        state.previous->next = state.next;
    else
        pool.live = state.next;
    if (state.next != nullptr)
        state.next->previous = state.previous;
    --pool.liveCount;
    state.next = pool.freeList;
    pool.freeList = &state;
    ++pool.freeCount;
}
} // namespace

void DynamicVBOChunkPool::Create()
{
    FastLockScope scope(GetLock());
    if (g_Pool == nullptr)
        g_Pool = OXLEN_NEW(Pool, kMemGfxDevice);
}

void DynamicVBOChunkPool::Destroy()
{
    FastLockScope scope(GetLock());
    if (g_Pool == nullptr)
        return;
    for (Page* page = g_Pool->pages; page != nullptr;)
    {
        // Read before the free, as the link lies inside the page.
        Page* next = page->next;
        OXLEN_FREE(kMemGfxDevice, page);
        page = next;
    }
    OXLEN_DELETE(g_Pool, kMemGfxDevice);
    g_Pool = nullptr;
}

bool DynamicVBOChunkPool::Exists()
{
    FastLockScope scope(GetLock());
    return g_Pool != nullptr;
}

DynamicVBOChunkState* DynamicVBOChunkPool::Acquire()
{
    FastLockScope scope(GetLock());
    if (g_Pool == nullptr)
        return nullptr;
    Pool& pool = *g_Pool;
    if (pool.freeList == nullptr)
        AddPage(pool);
    DynamicVBOChunkState* state = pool.freeList;
    // Must precede the reset below, which clears the link.
    pool.freeList = state->next;
    --pool.freeCount;
    *state = DynamicVBOChunkState{};
    state->topology = -1;
    state->frameStamp = -1;
    state->next = pool.live;
    if (pool.live != nullptr)
        pool.live->previous = state;
    pool.live = state;
    ++pool.liveCount;
    return state;
}

void DynamicVBOChunkPool::ReleaseUpTo(int32_t frame)
{
    FastLockScope scope(GetLock());
    if (g_Pool == nullptr)
        return;
    for (DynamicVBOChunkState* state = g_Pool->live; state != nullptr;)
    {
        // Saved first because Unlink redirects next into the free list.
        DynamicVBOChunkState* next = state->next;
        // With frame 4, a state stamped 4 goes and one stamped 5 stays. An unstamped state is only
        // flagged the first time; on the next pass its -1 counts as at or below the frame, unless
        // it has been stamped since.
        if (state->frameStamp == -1 && !state->outlivedFrameEnd)
            state->outlivedFrameEnd = true;
        else if (state->frameStamp <= frame)
            Unlink(*g_Pool, *state);
        state = next;
    }
}

void DynamicVBOChunkPool::ReleaseAll()
{
    FastLockScope scope(GetLock());
    if (g_Pool == nullptr)
        return;
    // Each Unlink moves the head on, so this ends with an empty list, whatever the stamps.
    while (g_Pool->live != nullptr)
        Unlink(*g_Pool, *g_Pool->live);
}

uint32_t DynamicVBOChunkPool::LiveCount()
{
    FastLockScope scope(GetLock());
    return g_Pool != nullptr ? g_Pool->liveCount : 0;
}

uint32_t DynamicVBOChunkPool::PageCount()
{
    FastLockScope scope(GetLock());
    return g_Pool != nullptr ? g_Pool->pageCount : 0;
}

int32_t DynamicVBOChunkPool::GetFrame()
{
    return g_Frame.load(std::memory_order_relaxed);
}

void DynamicVBOChunkPool::AdvanceFrame()
{
    // Skips -1, which marks an unstamped state.
    g_Frame.store(NextDynamicVBOFrame(g_Frame.load(std::memory_order_relaxed)), std::memory_order_relaxed);
}
