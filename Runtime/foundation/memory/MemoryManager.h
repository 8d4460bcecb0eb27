#pragma once
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/foundation/memory/OxlenDefaultAllocator.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "Runtime/foundation/memory/ThreadsafeLinearAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

// The engine's string, as strings/EngineString.h defines it (that header builds on this one).
template <typename T, MemoryLabel Label> struct LabelledStringAllocator;
using EngineString =
    std::basic_string<char, std::char_traits<char>, LabelledStringAllocator<char, kMemString>>;

// Allocation options: bit 0 lets a request fail silently (no out-of-memory report).
enum AllocateOptions : int32_t
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

// Every alignment is raised to a multiple of 16 (alignments below 16, 0 included, become 16).
constexpr uint32_t kDefaultMemoryAlignment = 16;
constexpr uint32_t RoundAlignment(uint32_t alignment)
{
    return alignment < kDefaultMemoryAlignment ? kDefaultMemoryAlignment : ((alignment - 1) | 15u) + 1;
}

// The allocators align to powers of two; an alignment the rounding leaves at another multiple of 16
// (48, 80, ...) is served at the next power of two, which keeps every power-of-two factor it asks for.
constexpr int AllocatorAlignment(uint32_t rounded)
{
    return static_cast<int>((rounded & (rounded - 1)) == 0 ? rounded : std::bit_ceil(rounded));
}

// The one process-wide router from memory labels to allocators. It starts on a pooled fallback heap
// ("ALLOC_FALLBACK"), builds the default allocators on the main thread's first AttachThread, gives every
// attached thread its own temporary stack, and returns to the fallback heap when the main thread
// detaches. The process-wide manager lives in static storage and is never destroyed; the allocators it
// builds are placed in an arena inside it, so that no heap is needed to create any of them.
class MemoryManager
{
public:
    // Where the default allocators take their blocks: the engine's own allocators, or the C library for
    // every label (the process-wide manager of an address-sanitizer build, so that the sanitizer sees every
    // block: the general heaps serve small blocks from the system too, and no thread has a temporary stack
    // or a job lane, their labels being served by the default heap).
    enum class BlockSource
    {
        kEngineAllocators,
        kSystemAllocator,
    };

    static constexpr int kMaxAllocators = 16;
    static constexpr int kCustomSlotCount = 512;
    static constexpr uint32_t kTemporaryLabelFlag = 2;
    static constexpr size_t kMainThreadStackSize = 1024 * 1024;
    static constexpr size_t kThreadStackSize = 64 * 1024;
    static constexpr uint32_t kFallbackPoolSize = 1024 * 1024;
    static constexpr uint32_t kTempJobBlockSize = 262144;
    static constexpr uint32_t kTempJobMaxBlocks = 64;

    explicit MemoryManager(BlockSource source = BlockSource::kEngineAllocators);
    ~MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void* Allocate(size_t size, uint32_t alignment, MemoryLabel label, int32_t options, const char* file,
                   int32_t line)
    {
        if (size == 0)
            size = 1;
        alignment = RoundAlignment(alignment);
        // A general-heap label goes straight to its heap; a failure takes the routed path, which reports.
        if (GeneralHeap* heap = GeneralHeapOf(label))
        {
            if (void* block = heap->AllocateInline(size, AllocatorAlignment(alignment)))
                return block;
        }
        else if (label == kMemTempAlloc)
        {
            if (void* block = AllocateOnThreadStack(size, alignment))
                return block;
        }
        else if (label == kMemTempJobAlloc)
        {
            if (void* block = AllocateOnJobLane(size, alignment))
                return block;
        }
        return AllocateRouted(size, alignment, label, options, file, line);
    }
    void Deallocate(void* pointer, MemoryLabel label)
    {
        if (GeneralHeap* heap = GeneralHeapOf(label))
        {
            if (pointer != nullptr && !heap->TryDeallocateInline(pointer))
                DeallocateByOwner(pointer);
            return;
        }
        if (label == kMemTempAlloc && ReleaseOnThreadStack(pointer))
            return;
        if (ThreadsafeLinearAllocator* jobs =
                label == kMemTempJobAlloc && pointer != nullptr ? JobAllocator() : nullptr)
        {
            jobs->Deallocate(pointer);
            return;
        }
        DeallocateRouted(pointer, label);
    }
    // Keys the calling thread's shard of the label's general heap by the label (HeapShardSet::ShardOfKey),
    // so that the process-wide entry points reach it with one thread-local read.
    void RememberThreadShard(MemoryLabel label) const
    {
        if (GeneralHeap* heap = GeneralHeapOf(label))
        {
            if (HeapShard* shard = heap->ThisThreadShardIfAttached())
                HeapShardSet::RememberShardOfKey(static_cast<uint32_t>(label), shard);
        }
    }
    // Temporary memory of the calling thread is a bump of its stack, without a call; null (false) when the
    // manager is inactive, the thread has no stack or the block does not fit (is not in the stack).
    void* AllocateOnThreadStack(size_t size, uint32_t roundedAlignment)
    {
        StackAllocator* stack = ThreadStackWhileLive();
        return stack != nullptr
                   ? stack->AllocateInBuffer(size, static_cast<size_t>(AllocatorAlignment(roundedAlignment)))
                   : nullptr;
    }
    bool ReleaseOnThreadStack(void* pointer)
    {
        StackAllocator* stack = ThreadStackWhileLive();
        return stack != nullptr && stack->ReleaseInBuffer(pointer);
    }
    // TempJobAlloc memory from the calling thread's lane of the job allocator, without a call; null (false)
    // when the manager is inactive or the thread's lane has no room (the block is not in the lane's chunk).
    void* AllocateOnJobLane(size_t size, uint32_t roundedAlignment)
    {
        ThreadsafeLinearAllocator* jobs = JobAllocator();
        return jobs != nullptr
                   ? jobs->AllocateInline(size, static_cast<size_t>(AllocatorAlignment(roundedAlignment)))
                   : nullptr;
    }
    bool ReleaseOnJobLane(void* pointer)
    {
        ThreadsafeLinearAllocator* jobs = pointer != nullptr ? JobAllocator() : nullptr;
        return jobs != nullptr && jobs->ReleaseInline(pointer);
    }
    // The calling thread's stack while the manager is active with its thread-local allocator: one flag and
    // one thread-local pointer.
    StackAllocator* ThreadStackWhileLive() const
    {
        return m_ThreadStacksLive.load(std::memory_order_acquire)
                   ? TLSAllocator<StackAllocator>::ThreadAllocatorOfThisThread()
                   : nullptr;
    }
    void* Reallocate(void* pointer, size_t size, uint32_t alignment, MemoryLabel label, int32_t options,
                     const char* file, int32_t line);
    // Releases a block through whichever allocator holds it.
    void DeallocateByOwner(void* pointer);

    // The allocator of a built-in label; for a custom label (115 and above) the allocator in its custom
    // slot, or null when the slot holds none.
    BaseAllocator* AllocatorForLabel(MemoryLabel label) const;
    BaseAllocator* FindOwningAllocator(const void* pointer) const;

    // Gives the calling thread its temporary stack (0: 1 MB for the main thread's first attach, which
    // also builds the default allocators; 64 KB otherwise).
    void AttachThread(size_t stackSize);
    // The calling thread leaves; on the main thread this tears the manager down to the fallback heap.
    void DetachThread();
    void PerFrameUpdate();
    void ThreadPerFrameUpdate();
    // Gives back the memory the general heaps keep for reuse in empty pages (on a memory warning), and
    // answers how much they kept before.
    size_t ReleaseRetainedMemory();
    // Resizes the calling thread's stack buffer while nothing is allocated on it.
    bool SetThreadTempAllocatorSize(size_t size);

    void ReportOutOfMemory(size_t size, uint32_t alignment, MemoryLabel label, int32_t line,
                           const char* file);
    void AppendMemoryOverview(EngineString& text) const;

    // Bracket the unused-asset collection's marking phase; nothing to do for this manager.
    static void BeginThreadedPhase() {}
    static void EndThreadedPhase() {}

    bool IsActive() const { return m_Active.load(std::memory_order_acquire); }
    int AllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* AllocatorAt(int index) const { return m_Allocators[index]; }
    BaseAllocator* FallbackHeap() const;
    TLSAllocator<StackAllocator>* ThreadLocalAllocator() const { return m_ThreadLocalAllocator; }
    uint32_t LabelFlags(MemoryLabel label) const;
    // The TempJobAlloc allocator while the manager is active, otherwise null.
    ThreadsafeLinearAllocator* JobAllocator() const { return IsActive() ? m_JobAllocator : nullptr; }

private:
    using GeneralHeap = OxlenDefaultAllocator<LowLevelAllocator>;

    struct LabelEntry
    {
        BaseAllocator* allocator;
        uint32_t flags;
        // The allocator again when it is a general heap, otherwise null.
        GeneralHeap* generalHeap;
    };

    // The general heap of a built-in label while the manager is active, otherwise null.
    GeneralHeap* GeneralHeapOf(MemoryLabel label) const
    {
        if (static_cast<uint32_t>(label) >= static_cast<uint32_t>(kMemLabelCount) || !IsActive())
            return nullptr;
        return m_Labels[label].generalHeap;
    }

    void* AllocateRouted(size_t size, uint32_t alignment, MemoryLabel label, int32_t options,
                         const char* file, int32_t line);
    void DeallocateRouted(void* pointer, MemoryLabel label);
    StackAllocator* ThreadStack() const
    {
        return m_ThreadLocalAllocator != nullptr ? TLSAllocator<StackAllocator>::ThreadAllocatorOfThisThread()
                                                 : nullptr;
    }
    void CreateDefaultAllocators();
    void TearDown();
    void AddAllocator(BaseAllocator* allocator);
    template <typename T, typename... Args> T* PlaceInArena(Args&&... args);
    bool IsTemporary(MemoryLabel label) const;

    const BlockSource m_BlockSource;
    int32_t m_AllocatorCount = 0;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    bool m_DefaultsCreated = false;
    std::atomic<bool> m_Active{false};
    // Active and with a thread-local allocator: the inline TempAlloc paths read only this.
    std::atomic<bool> m_ThreadStacksLive{false};
    TLSAllocator<StackAllocator>* m_ThreadLocalAllocator = nullptr;
    BaseAllocator* m_FallbackHeap = nullptr;
    ThreadsafeLinearAllocator* m_JobAllocator = nullptr;
    mutable Mutex m_Mutex;
    uintptr_t m_CustomSlots[kCustomSlotCount];
    LabelEntry m_Labels[kMemLabelCount];

    size_t m_ArenaUsed = 0;
    alignas(64) unsigned char m_Arena[4096];
};

// The process-wide manager, created on first use.
MemoryManager& CreateMemoryManager();
extern std::atomic<MemoryManager*> g_MemoryManager;
inline MemoryManager& GetMemoryManager()
{
    MemoryManager* manager = g_MemoryManager.load(std::memory_order_acquire);
    return manager != nullptr ? *manager : CreateMemoryManager();
}

// The labelled entry points used by all engine code. The source file text is empty throughout the
// engine; the line is the caller's.
void* AllocateLabelledRouted(size_t size, uint32_t alignment, MemoryLabel label, int32_t options,
                             const char* file, int32_t line);
void FreeLabelledRouted(void* pointer, MemoryLabel label);
// The process-wide manager, or null before it is created.
inline MemoryManager* ProcessManagerIfCreated()
{
    return g_MemoryManager.load(std::memory_order_acquire);
}
// TempAlloc is served from the calling thread's stack, TempJobAlloc from the calling thread's lane of the
// job allocator, and a small block of a general-heap label from the calling thread's shard of that heap,
// without any call; everything else makes one call. A manager not created yet takes the routed path,
// which creates it.
inline void* AllocateLabelled(size_t size, uint32_t alignment, MemoryLabel label, int32_t options,
                              const char* file, int32_t line)
{
    if (label == kMemTempAlloc || label == kMemTempJobAlloc)
    {
        if (MemoryManager* manager = ProcessManagerIfCreated())
        {
            const size_t bytes = size == 0 ? 1 : size;
            if (void* block = label == kMemTempAlloc
                                  ? manager->AllocateOnThreadStack(bytes, RoundAlignment(alignment))
                                  : manager->AllocateOnJobLane(bytes, RoundAlignment(alignment)))
                return block;
        }
    }
    else if (alignment <= kDefaultMemoryAlignment && size - 1 < HeapShard::kMaxSmallSize)
    {
        if (HeapShard* shard = HeapShardSet::ShardOfKey(static_cast<uint32_t>(label)))
        {
            if (void* block = shard->TryAllocateSmall(size))
                return block;
        }
    }
    return AllocateLabelledRouted(size, alignment, label, options, file, line);
}
void* ReallocateLabelled(void* pointer, size_t size, uint32_t alignment, MemoryLabel label, int32_t options,
                         const char* file, int32_t line);
// The temporary label's release, where the caller names that label: the calling thread's stack, without a
// call. FreeLabelled takes it when the label is known where it is inlined, since the whole of FreeLabelled is
// too large for the compiler to inline there.
[[gnu::always_inline]] inline void FreeTemporaryOnThreadStack(void* pointer)
{
    MemoryManager* manager = ProcessManagerIfCreated();
    if (manager != nullptr && manager->ReleaseOnThreadStack(pointer))
        return;
    FreeLabelledRouted(pointer, kMemTempAlloc);
}
inline void FreeLabelled(void* pointer, MemoryLabel label)
{
    if (__builtin_constant_p(label) && label == kMemTempAlloc)
    {
        FreeTemporaryOnThreadStack(pointer);
        return;
    }
    if (label == kMemTempAlloc || label == kMemTempJobAlloc)
    {
        MemoryManager* manager = ProcessManagerIfCreated();
        if (manager != nullptr && (label == kMemTempAlloc ? manager->ReleaseOnThreadStack(pointer)
                                                          : manager->ReleaseOnJobLane(pointer)))
            return;
    }
    else if (HeapShard* shard = HeapShardSet::ShardOfKey(static_cast<uint32_t>(label)))
    {
        if (shard->TryReleaseSmall(pointer))
            return;
    }
    FreeLabelledRouted(pointer, label);
}
void* NewLabelled(uint64_t size, MemoryLabel label, bool unused, uint32_t alignment, const char* file,
                  int32_t line);
void DeleteLabelled(void* pointer, MemoryLabel label, bool unused = false) noexcept;

// Constructs a T in labelled storage; DeleteObjectLabelled runs the destructor and frees it.
template <typename T, typename... Args> T* NewObjectLabelled(MemoryLabel label, int32_t line, Args&&... args)
{
    void* storage = NewLabelled(sizeof(T), label, false, alignof(T), "", line);
    if (storage == nullptr)
        return nullptr;
    return new (storage) T(std::forward<Args>(args)...);
}

template <typename T> void DeleteObjectLabelled(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    DeleteLabelled(object, label);
}

#define OXLEN_MALLOC(label, size) AllocateLabelled((size), kDefaultMemoryAlignment, (label), 0, "", __LINE__)
#define OXLEN_MALLOC_ALIGNED(label, size, align) AllocateLabelled((size), (align), (label), 0, "", __LINE__)
// The forms that answer null when the memory is not there, for callers that handle the failure themselves.
#define OXLEN_TRY_MALLOC_ALIGNED(label, size, align)                                                         \
    AllocateLabelled((size), (align), (label), kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__)
#define OXLEN_TRY_REALLOC_ALIGNED(label, pointer, size, align)                                               \
    ReallocateLabelled((pointer), (size), (align), (label), kAllocateOptionReturnNullIfOutOfMemory, "",      \
                       __LINE__)
#define OXLEN_REALLOC(label, pointer, size)                                                                  \
    ReallocateLabelled((pointer), (size), kDefaultMemoryAlignment, (label), 0, "", __LINE__)
#define OXLEN_REALLOC_ALIGNED(label, pointer, size, align)                                                   \
    ReallocateLabelled((pointer), (size), (align), (label), 0, "", __LINE__)
#define OXLEN_NEW_BYTES(label, size, align) NewLabelled((size), (label), false, (align), "", __LINE__)
#define OXLEN_FREE(label, pointer) FreeLabelled((pointer), (label))
#define OXLEN_NEW(T, label, ...) NewObjectLabelled<T>((label), __LINE__ __VA_OPT__(, ) __VA_ARGS__)
#define OXLEN_DELETE(pointer, label) DeleteObjectLabelled((pointer), (label))
