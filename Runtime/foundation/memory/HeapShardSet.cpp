/*
 * Finds or creates the shard a thread allocates from, finds the shard that owns a given block, and
 * adds up the figures of a heap's shards. A thread's first attach adopts a shard that has no owner
 * or pushes a new one on the set's list, then records it for the thread. When the thread ends, its
 * records lead back to the shards, which are retired and can be adopted again. Shards leave the
 * list only when the set is destroyed, so readers walk it without a lock. The set's own mutex
 * covers adoption, pushes and regions; the process-wide lock covers the list of live sets.
 */
#include "Runtime/foundation/memory/HeapShardSet.h"

#include "Runtime/foundation/memory/LowLevelAllocator.h"

#include <new>
#include <pthread.h>

// The live shard sets, and for every thread the shards it owns, so that a thread that ends gives its
// shards up: under one process-wide lock, which also keeps a set from ending while a thread retires one
// of its shards.
namespace
{
// Names the set by id, not by pointer, because a record may outlive its set: ids count up, so a
// later set at the same address doesn't match.
struct ShardRecord
{
    uint64_t id;
    HeapShard* shard;
    ShardRecord* next;
};

// The shards of the calling thread, given up when the thread ends through a key of the thread library
// holding the same list: key destructors run after every thread-local destructor of the thread, which may
// still release blocks of the heap. (A thread-local object would end among them, before some of them, and
// the compiler may drop a destructor's last stores to its own object, leaving the released list in
// place.) The main thread ends with the process: its shards are not given up, so that static objects
// released at exit still find them.
thread_local constinit ShardRecord* t_FirstRecord = nullptr;

void GiveUpShardsAtThreadEnd(void* first);

pthread_key_t ShardRecordsKey()
{
    static const pthread_key_t key = []
    {
        pthread_key_t created{};
        pthread_key_create(&created, &GiveUpShardsAtThreadEnd);
        return created;
    }();
    return key;
}
} // namespace

struct HeapShardRegistry
{
    static Mutex& Lock()
    {
        static Mutex mutex;
        return mutex;
    }
    static HeapShardSet*& Live()
    {
        static HeapShardSet* first = nullptr;
        return first;
    }
    // Ids start at 1, so no set has id 0.
    static inline std::atomic<uint64_t> s_NextId{1};

    // Holds the lock over the whole walk, so a set found here can't finish unlinking itself until
    // Retire returns. A record whose set has ended matches nothing and is just freed.
    static void RetireShards(ShardRecord* first)
    {
        ScopedMutexLock lock(Lock());
        while (first != nullptr)
        {
            ShardRecord* record = first;
            first = record->next;
            for (HeapShardSet* set = Live(); set != nullptr; set = set->m_NextLive)
            {
                if (set->m_Id == record->id)
                {
                    record->shard->Retire();
                    break;
                }
            }
            LowLevelAllocator::Free(record);
        }
    }
};

namespace
{
void GiveUpShardsAtThreadEnd(void* first)
{
    // The cached shards and the list head are cleared before the shards are retired, since another
    // thread may adopt them from then on. If a later destructor attaches again, it starts a new
    // list and sets the key again, which makes the thread library call this function once more.
    HeapShardSet::ForgetThisThreadsShards();
    t_FirstRecord = nullptr;
    HeapShardRegistry::RetireShards(static_cast<ShardRecord*>(first));
}
} // namespace

// Sets whose ids differ by a multiple of kSlotCount share a thread slot; the id stored in it tells
// them apart.
HeapShardSet::HeapShardSet(FreeFunction freeSystemMemory)
    : m_Id(HeapShardRegistry::s_NextId.fetch_add(1)), m_Slot(static_cast<uint32_t>(m_Id % kSlotCount)),
      m_Free(freeSystemMemory)
{
    ScopedMutexLock lock(HeapShardRegistry::Lock());
    m_NextLive = HeapShardRegistry::Live();
    HeapShardRegistry::Live() = this;
}

HeapShardSet::~HeapShardSet()
{
    // Makes the shards that threads remembered by key out of date, as they may point into this
    // set.
    s_KeyGeneration.fetch_add(1, std::memory_order_relaxed);
    {
        // Once unlinked, the set is no longer found by ending threads, so the shards can be
        // destroyed after the lock is released.
        ScopedMutexLock lock(HeapShardRegistry::Lock());
        for (HeapShardSet** link = &HeapShardRegistry::Live(); *link != nullptr; link = &(*link)->m_NextLive)
        {
            if (*link == this)
            {
                *link = m_NextLive;
                break;
            }
        }
    }
    HeapShard* shard = m_First.load(std::memory_order_acquire);
    while (shard != nullptr)
    {
        HeapShard* next = shard->Next();
        shard->Retire();
        shard->~HeapShard();
        LowLevelAllocator::Free(shard);
        shard = next;
    }
    LowLevelAllocator::Free(m_RegionBits);
}

// Returns the calling thread's shard of this set, or null when out of memory. A thread that
// already has a record only gets its slot refilled, for instance after another set took the slot.
HeapShard* HeapShardSet::AttachThisThread()
{
    HeapShard* shard = nullptr;
    for (ShardRecord* record = t_FirstRecord; record != nullptr; record = record->next)
    {
        if (record->id == m_Id)
        {
            shard = record->shard;
            break;
        }
    }
    if (shard == nullptr)
    {
        // Obtained before a shard is claimed, so that a failure here leaves no shard owned without
        // a record to give it up.
        auto* record = static_cast<ShardRecord*>(LowLevelAllocator::Allocate(sizeof(ShardRecord)));
        if (record == nullptr)
            return nullptr;
        {
            ScopedMutexLock lock(m_Mutex);
            for (HeapShard* candidate = m_First.load(std::memory_order_acquire); candidate != nullptr;
                 candidate = candidate->Next())
            {
                if (!candidate->IsOwned() && candidate->TryAdopt())
                {
                    shard = candidate;
                    break;
                }
            }
            if (shard == nullptr)
            {
                void* storage = LowLevelAllocator::AllocateAligned(alignof(HeapShard), sizeof(HeapShard));
                if (storage == nullptr)
                {
                    LowLevelAllocator::Free(record);
                    return nullptr;
                }
                // A new shard starts out owned, so no other thread can adopt it once it is on the
                // list.
                shard = new (storage) HeapShard(*this);
                shard->SetNext(m_First.load(std::memory_order_relaxed));
                // The release store comes after SetNext, so a reader that walks the list without
                // the mutex sees a complete shard and its link.
                m_First.store(shard, std::memory_order_release);
            }
        }
        ScopedMutexLock lock(HeapShardRegistry::Lock());
        *record = {m_Id, shard, t_FirstRecord};
        t_FirstRecord = record;
        // The key has to follow the list's head, because its value is what the destructor
        // receives.
        pthread_setspecific(ShardRecordsKey(), record);
    }
    t_Slots[m_Slot] = {m_Id, shard};
    return shard;
}

// Generation 0 stands for nothing remembered, so nothing is stored while the process-wide
// generation is 0. When it has moved on, the thread's whole table is dropped before the new entry
// is written.
void HeapShardSet::RememberShardOfKey(uint32_t key, HeapShard* shard)
{
    KeyedShards& keyed = t_Keyed;
    const uint64_t generation = s_KeyGeneration.load(std::memory_order_relaxed);
    if (key >= kKeyCount || generation == 0)
        return;
    if (keyed.generation != generation)
    {
        keyed = {};
        keyed.generation = generation;
    }
    keyed.shards[key] = shard;
}

void HeapShardSet::ForgetThisThreadsShards()
{
    t_Keyed.generation = 0;
    for (ThreadSlot& slot : t_Slots)
        slot = {};
}

// An address in a small-block segment is settled by that segment alone, even when the answer is
// null; only other addresses are looked up in each shard's map.
HeapShard* HeapShardSet::FindOwner(const void* block, const HeapShard* except) const
{
    if (SmallSegment* segment = FindSmallSegment(reinterpret_cast<uintptr_t>(block)))
    {
        HeapShard* owner = segment->owner;
        return segment->set.load(std::memory_order_acquire) == this && owner != except &&
                       HeapShard::IsLiveSmallBlock(*segment, block)
                   ? owner
                   : nullptr;
    }
    for (HeapShard* shard = m_First.load(std::memory_order_acquire); shard != nullptr; shard = shard->Next())
    {
        if (shard != except && shard->OwnsLive(block))
            return shard;
    }
    return nullptr;
}

// Sets one bit per region, e.g. region 130 is bit 2 of word 2. False only when the bitmap can't be
// obtained; a region already recorded is true and isn't counted again.
bool HeapShardSet::RecordRegion(uint32_t region)
{
    ScopedMutexLock lock(m_Mutex);
    if (m_RegionBits == nullptr)
    {
        m_RegionBits = static_cast<std::atomic<uint64_t>*>(
            LowLevelAllocator::AllocateZeroed(65536 / 64, sizeof(std::atomic<uint64_t>)));
        if (m_RegionBits == nullptr)
            return false;
    }
    std::atomic<uint64_t>& word = m_RegionBits[region / 64];
    const uint64_t bit = uint64_t(1) << (region % 64);
    if ((word.load(std::memory_order_relaxed) & bit) != 0)
        return true;
    // A plain load and store are enough, as writers hold the mutex.
    word.store(word.load(std::memory_order_relaxed) | bit, std::memory_order_relaxed);
    const int count = m_RegionCount.load(std::memory_order_relaxed) + 1;
    m_RegionCount.store(count, std::memory_order_relaxed);
    if (count > kRegionsInTable)
        ++m_UnreportedRegions;
    return true;
}

int HeapShardSet::RegionCount() const
{
    return m_RegionCount.load(std::memory_order_relaxed);
}

int HeapShardSet::TakeUnreportedRegions()
{
    ScopedMutexLock lock(m_Mutex);
    const int count = m_UnreportedRegions;
    m_UnreportedRegions = 0;
    return count;
}

// Shards keep changing during the walk, so the sum is not a snapshot of one moment.
template <typename Read> int64_t HeapShardSet::Sum(Read read) const
{
    int64_t sum = 0;
    for (const HeapShard* shard = m_First.load(std::memory_order_acquire); shard != nullptr;
         shard = shard->Next())
        sum += read(*shard);
    return sum;
}

size_t HeapShardSet::UsedBytes() const
{
    const int64_t used = Sum([](const HeapShard& shard) { return shard.UsedBalance(); });
    // A block allocated and released elsewhere between the two loads of a balance can make it
    // briefly negative, which would turn into a huge size_t.
    return used > 0 ? static_cast<size_t>(used) : 0;
}

// Shards may peak at different times, so this can exceed what was ever in use at once: peaks of 10
// MB and 6 MB give 16 MB.
size_t HeapShardSet::PeakUsedBytes() const
{
    return static_cast<size_t>(Sum([](const HeapShard& shard) { return shard.Peak(); }));
}

int64_t HeapShardSet::AllocationCount() const
{
    return Sum([](const HeapShard& shard) { return shard.CountBalance(); });
}

size_t HeapShardSet::MapBytes() const
{
    return static_cast<size_t>(
        Sum([](const HeapShard& shard) { return static_cast<int64_t>(shard.MapBytes()); }));
}

size_t HeapShardSet::RetainedPageBytes() const
{
    return static_cast<size_t>(
        Sum([](const HeapShard& shard) { return static_cast<int64_t>(shard.CommittedEmptyPages()); }) *
        SmallPage::kSize);
}

// Each shard keeps up to kKeptEmptyPages (16), so ten shards may still hold 160 empty pages
// afterwards.
void HeapShardSet::ReleaseRetainedPages()
{
    for (HeapShard* shard = m_First.load(std::memory_order_acquire); shard != nullptr; shard = shard->Next())
        shard->ReleaseRetainedPages();
}
