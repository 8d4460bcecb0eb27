#include "Runtime/foundation/memory/SmallBlockSegment.h"

#include "Runtime/foundation/memory/LowLevelAllocator.h"

#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define OXLEN_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define OXLEN_LEAK_CHECKER 1
#endif
#endif
#if defined(OXLEN_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

alignas(std::atomic_ref<uint64_t>::required_alignment) uint64_t g_SmallSegmentBits[kSmallSegmentBitWords];
constinit SmallPage g_NoSmallPage;

namespace
{
std::atomic_ref<uint64_t> BitWord(uintptr_t address)
{
    return std::atomic_ref<uint64_t>(g_SmallSegmentBits[address >> 28]);
}

// Segments are mapped memory, which the leak checker does not look into: a block of the C library that
// only small blocks refer to (a large table of an object that is itself a small block) would be reported
// as lost. The checker scans the segments as it scans static data.
void ShowToLeakChecker([[maybe_unused]] void* segment, [[maybe_unused]] size_t size)
{
#if defined(OXLEN_LEAK_CHECKER)
    __lsan_register_root_region(segment, size);
#endif
}

void HideFromLeakChecker([[maybe_unused]] void* segment, [[maybe_unused]] size_t size)
{
#if defined(OXLEN_LEAK_CHECKER)
    __lsan_unregister_root_region(segment, size);
#endif
}

uint64_t BitOf(uintptr_t address)
{
    return uint64_t(1) << ((address >> 22) & 63);
}
} // namespace

SmallSegment* SmallSegment::Obtain(HeapShard* owner, HeapShardSet* set)
{
    // Twice the size, then the unaligned ends are returned.
    void* mapped = mmap(nullptr, 2 * kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const uintptr_t first = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (first + kSize - 1) & ~(uintptr_t(kSize) - 1);
    if (aligned != first)
        munmap(mapped, aligned - first);
    if (aligned + kSize != first + 2 * kSize)
        munmap(reinterpret_cast<void*>(aligned + kSize), first + 2 * kSize - (aligned + kSize));
    if ((aligned >> 48) != 0)
    {
        munmap(reinterpret_cast<void*>(aligned), kSize);
        return nullptr;
    }
    auto* segment = new (reinterpret_cast<void*>(aligned)) SmallSegment();
    segment->owner = owner;
    segment->set.store(set, std::memory_order_relaxed);
    for (uint32_t index = 0; index < kPageCount; ++index)
        segment->pages[index].start = reinterpret_cast<char*>(aligned + index * SmallPage::kSize);
    BitWord(aligned).fetch_or(BitOf(aligned), std::memory_order_release);
    ShowToLeakChecker(segment, kSize);
    return segment;
}

void SmallSegment::Release(SmallSegment* segment)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(segment);
    BitWord(address).fetch_and(~BitOf(address), std::memory_order_release);
    segment->set.store(nullptr, std::memory_order_release);
    for (uint32_t index = 1; index < segment->pagesCut; ++index)
    {
        if (segment->pages[index].used != 0)
            return;
    }
    segment->~SmallSegment();
    HideFromLeakChecker(segment, kSize);
    munmap(segment, kSize);
}

void SmallSegment::Decommit(SmallPage& page)
{
    madvise(page.start, SmallPage::kSize, MADV_DONTNEED);
    page.committed = false;
}
