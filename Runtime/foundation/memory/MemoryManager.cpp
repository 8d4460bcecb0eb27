/*
 * Routes every labelled request to an allocator through a table indexed by label, and finds the
 * right allocator again when a block is released or resized. Until the main thread first attaches,
 * the fallback heap serves everything; that attach builds the default allocators inside the
 * manager's own arena and makes the manager active. The main thread's detach reverses this and
 * points the labels back at the fallback heap. A release tries the label's allocator first and
 * searches all owners only if that one refuses, except for temporary labels, which skip the
 * search. Temporary requests the calling thread's stack cannot serve move on to the default heap,
 * and release and resize follow the same detour.
 */
#include "Runtime/foundation/memory/MemoryManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"
#include "Runtime/foundation/memory/IphoneNewLabelAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/OxlenDefaultAllocator.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "Runtime/foundation/memory/ThreadsafeLinearAllocator.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
using FallbackHeapType = DynamicHeapAllocator<LowLevelAllocator>;
using ThreadLocalAllocatorType = TLSAllocator<StackAllocator>;

// A cache line: the allocators keep their shared counters on lines of their own.
constexpr size_t kArenaAlignment = 64;

constexpr size_t ArenaSlot(size_t bytes)
{
    // Rounds up to the next multiple of 64, which works because 64 is a power of two: 100 gives
    // 163 & ~63 = 128, while 128 stays 128.
    return (bytes + kArenaAlignment - 1) & ~(kArenaAlignment - 1);
}

// The fallback heap and the seven default allocators.
constexpr size_t kArenaBytesNeeded =
    ArenaSlot(sizeof(FallbackHeapType) > sizeof(IphoneNewLabelAllocator) ? sizeof(FallbackHeapType)
                                                                         : sizeof(IphoneNewLabelAllocator)) +
    4 * ArenaSlot(sizeof(OxlenDefaultAllocator<LowLevelAllocator>)) +
    ArenaSlot(sizeof(ThreadLocalAllocatorType)) + ArenaSlot(sizeof(ThreadsafeLinearAllocator)) +
    ArenaSlot(sizeof(IphoneNewLabelAllocator));

constexpr size_t kOutOfMemoryTextReserve = 30720;
// Size of the stack buffers that format one report line; snprintf cuts a longer line off. An
// out-of-memory report has two of them live at once, 20480 bytes of the failing thread's stack.
constexpr size_t kReportLineBytes = 10240;

// Set while this thread builds an out-of-memory report: a failure inside it is not reported again.
thread_local bool t_ReportingOutOfMemory = false;

// Static storage for the process-wide manager. As it is raw bytes, no destructor runs at exit, and
// blocks can still be released while other statics are being destroyed.
alignas(MemoryManager) unsigned char g_ManagerStorage[sizeof(MemoryManager)];

// The address sanitizer sees only the C library's blocks: under it the engine's blocks come from there.
#if defined(__SANITIZE_ADDRESS__)
constexpr MemoryManager::BlockSource kProcessBlockSource = MemoryManager::BlockSource::kSystemAllocator;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr MemoryManager::BlockSource kProcessBlockSource = MemoryManager::BlockSource::kSystemAllocator;
#else
constexpr MemoryManager::BlockSource kProcessBlockSource = MemoryManager::BlockSource::kEngineAllocators;
#endif
#else
constexpr MemoryManager::BlockSource kProcessBlockSource = MemoryManager::BlockSource::kEngineAllocators;
#endif

const char* LabelNameForReport(MemoryLabel label)
{
    // Labels outside the built-in range stand for custom slots and have no entry in the name
    // table. A null name becomes an empty string because the result is printed with %s.
    if (label < 0 || label >= kMemLabelCount)
        return "Custom";
    const char* name = GetMemoryLabelName(label);
    return name != nullptr ? name : "";
}
} // namespace

std::atomic<MemoryManager*> g_MemoryManager{nullptr};

MemoryManager& CreateMemoryManager()
{
    // The function-local static is initialised once even if several threads arrive together, so
    // repeated calls return the same manager. The release store then publishes it fully
    // constructed to a thread that loads the pointer with acquire.
    static MemoryManager* const manager = new (g_ManagerStorage) MemoryManager(kProcessBlockSource);
    g_MemoryManager.store(manager, std::memory_order_release);
    return *manager;
}

// Constructs an allocator at the next free arena slot. The arena only grows: m_ArenaUsed is not
// lowered when an allocator ends, and the objects are ended by explicit destructor calls, never by
// delete. Whoever adds a default allocator must add its slot to kArenaBytesNeeded, or the size
// check below no longer covers it.
template <typename T, typename... Args> T* MemoryManager::PlaceInArena(Args&&... args)
{
    static_assert(kArenaBytesNeeded <= sizeof(m_Arena),
                  "the manager's arena is too small for its allocators");
    static_assert(alignof(T) <= kArenaAlignment, "an allocator needs more alignment than the arena's slots");
    void* storage = m_Arena + m_ArenaUsed;
    m_ArenaUsed += ArenaSlot(sizeof(T));
    return new (storage) T(std::forward<Args>(args)...);
}

MemoryManager::MemoryManager(BlockSource source) : m_BlockSource(source)
{
    // Taking its blocks from the system, the manager has the C library serve them while it is inactive too.
    if (m_BlockSource == BlockSource::kSystemAllocator)
        m_FallbackHeap = PlaceInArena<IphoneNewLabelAllocator>();
    else
        m_FallbackHeap = PlaceInArena<FallbackHeapType>(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    for (LabelEntry& entry : m_Labels)
        entry = {m_FallbackHeap, 0, nullptr};
    // Free custom slots form a list through their words: slot i links to i + 1, and 512 ends it.
    for (int slot = 0; slot < kCustomSlotCount; ++slot)
        m_CustomSlots[slot] = static_cast<uintptr_t>(slot + 1);
}

// Only managers other than the process-wide one are ever destroyed: they must have been torn down.
MemoryManager::~MemoryManager()
{
    // After a teardown this list holds at most operator new's allocator. The fallback heap is not
    // in the list and is ended separately, last.
    for (int index = 0; index < m_AllocatorCount; ++index)
        m_Allocators[index]->~BaseAllocator();
    m_FallbackHeap->~BaseAllocator();
}

BaseAllocator* MemoryManager::FallbackHeap() const
{
    return m_FallbackHeap;
}

uint32_t MemoryManager::LabelFlags(MemoryLabel label) const
{
    return label >= 0 && label < kMemLabelCount ? m_Labels[label].flags : 0;
}

bool MemoryManager::IsTemporary(MemoryLabel label) const
{
    return (LabelFlags(label) & kTemporaryLabelFlag) != 0;
}

// Returns null for a label that names no allocator; callers choose their own substitute. Custom
// labels start at kMemLabelCount, so kMemLabelCount + 3 reads slot 3. A slot's word is either a
// link of the free list, at most kCustomSlotCount, or an allocator's address, which is larger: if
// slot 3 is free and still holds its initial link 4, the result is null.
BaseAllocator* MemoryManager::AllocatorForLabel(MemoryLabel label) const
{
    if (label >= 0 && label < kMemLabelCount)
        return m_Labels[label].allocator;
    const int slot = label - kMemLabelCount;
    if (slot < 0 || slot >= kCustomSlotCount ||
        m_CustomSlots[slot] <= static_cast<uintptr_t>(kCustomSlotCount))
        return nullptr;
    return reinterpret_cast<BaseAllocator*>(m_CustomSlots[slot]);
}

void* MemoryManager::AllocateRouted(size_t size, uint32_t alignment, MemoryLabel label, int32_t options,
                                    const char* file, int32_t line)
{
    // While the manager is inactive the label is ignored, and a failure returns null without a
    // report.
    if (!IsActive())
        return m_FallbackHeap->Allocate(size, AllocatorAlignment(alignment));

    if (label == kMemTempAlloc)
    {
        // The thread-local allocator is null when blocks come from the system, so such requests go
        // directly to the default heap. Rewriting the label also means that a later failure is
        // reported under the default label.
        if (ThreadLocalAllocatorType* threadLocal = m_ThreadLocalAllocator)
        {
            if (void* block = threadLocal->Allocate(size, AllocatorAlignment(alignment)))
                return block;
        }
        label = kMemDefault;
    }

    BaseAllocator* allocator = AllocatorForLabel(label);
    if (allocator == nullptr)
        allocator = m_Labels[kMemDefault].allocator;
    void* block = allocator->Allocate(size, AllocatorAlignment(alignment));
    // The caller that passes this option handles the null itself; for others the failure is
    // reported first and null is returned all the same.
    if (block != nullptr || (options & kAllocateOptionReturnNullIfOutOfMemory) != 0)
        return block;
    ReportOutOfMemory(size, alignment, label, line, file);
    return nullptr;
}

// Mirrors AllocateRouted. A temporary block may have come from the thread's stack or, when that
// yielded nothing, from the default heap, so the stack is asked first and the label then becomes
// the default one, for which the ownership search is allowed.
void MemoryManager::DeallocateRouted(void* pointer, MemoryLabel label)
{
    if (pointer == nullptr)
        return;
    if (!IsActive())
    {
        DeallocateByOwner(pointer);
        return;
    }
    if (label == kMemTempAlloc)
    {
        ThreadLocalAllocatorType* threadLocal = m_ThreadLocalAllocator;
        if (threadLocal != nullptr && threadLocal->TryDeallocate(pointer))
            return;
        label = kMemDefault;
    }
    BaseAllocator* allocator = AllocatorForLabel(label);
    if (allocator == nullptr)
    {
        DeallocateByOwner(pointer);
        return;
    }
    // A temporary label is trusted without asking for ownership, which saves the lookup. The block
    // must therefore really come from this label's allocator; with any other label a mismatch is
    // settled by the search below.
    if (IsTemporary(label))
    {
        allocator->Deallocate(pointer);
        return;
    }
    if (!allocator->TryDeallocate(pointer))
        DeallocateByOwner(pointer);
}

void MemoryManager::DeallocateByOwner(void* pointer)
{
    if (pointer == nullptr)
        return;
    if (BaseAllocator* owner = FindOwningAllocator(pointer))
    {
        owner->Deallocate(pointer);
        return;
    }
    // While active, a block nobody owns is taken for one of the C library's. While inactive it is
    // left alone: after the teardown, blocks of the destroyed heaps have no owner either, and the
    // C library must not be given those.
    if (IsActive())
        std::free(pointer);
}

// Resizes a block, moving it between allocators if the label asks for a different one than its
// owner. A null pointer acts as an allocation and size 0 as a release that returns null. When a
// move cannot get its new block, the old one stays valid.
void* MemoryManager::Reallocate(void* pointer, size_t size, uint32_t alignment, MemoryLabel label,
                                int32_t options, const char* file, int32_t line)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label, options, file, line);

    // Runs at most twice. A temporary label first tries its own allocator; if that returns null,
    // the label becomes the default one, and the second pass leaves the loop because that label is
    // not temporary.
    for (;;)
    {
        if (size == 0)
        {
            Deallocate(pointer, label);
            return nullptr;
        }
        alignment = RoundAlignment(alignment);
        if (!IsActive())
            return m_FallbackHeap->Reallocate(pointer, size, AllocatorAlignment(alignment));

        BaseAllocator* temporary = nullptr;
        if (label == kMemTempAlloc)
            temporary = m_ThreadLocalAllocator;
        else if (IsTemporary(label))
            temporary = AllocatorForLabel(label);
        // Also reached with kMemTempAlloc when there is no thread-local allocator; the label table
        // then leads to the default heap.
        if (temporary == nullptr)
            break;
        if (void* block = temporary->Reallocate(pointer, size, AllocatorAlignment(alignment)))
            return block;
        label = kMemDefault;
    }

    BaseAllocator* allocator = AllocatorForLabel(label);
    if (allocator == nullptr)
        allocator = m_Labels[kMemDefault].allocator;
    // Resizing in place is possible only inside the owner. A block that has just left the
    // temporary path fails this test if the stack owns it, and is moved by the copy further down.
    if (allocator->Owns(pointer))
    {
        void* block = allocator->Reallocate(pointer, size, AllocatorAlignment(alignment));
        if (block == nullptr && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            ReportOutOfMemory(size, alignment, label, line, file);
        return block;
    }

    // The block belongs to another allocator: move it into this label's allocator.
    BaseAllocator* owner = FindOwningAllocator(pointer);
    // Without an owner the old size is unknown, so nothing can be copied; the block is left
    // untouched.
    if (owner == nullptr)
        return nullptr;
    // Allocate does its own out-of-memory report, so none is made here.
    void* block = Allocate(size, alignment, label, options, file, line);
    if (block == nullptr)
        return nullptr;
    // Only the smaller size is copied: a 96-byte block grown to 200 copies 96, shrunk to 40 copies
    // 40. The release goes by owner because the label names the new block's allocator, not the old
    // one's.
    const size_t oldSize = owner->BlockSize(pointer);
    std::memcpy(block, pointer, oldSize < size ? oldSize : size);
    DeallocateByOwner(pointer);
    return block;
}

// Asks the allocators one by one, cheapest to reach first: the default ones in the order they were
// added, the fallback heap, the custom ones, and last the thread-local allocator, which is not in
// m_Allocators. Returns null when none claims the block.
BaseAllocator* MemoryManager::FindOwningAllocator(const void* pointer) const
{
    for (int index = 0; index < m_AllocatorCount; ++index)
    {
        BaseAllocator* allocator = m_Allocators[index];
        if (allocator->IsUsableOnThisThread() && allocator->Owns(pointer))
            return allocator;
    }
    if (m_FallbackHeap->Owns(pointer))
        return m_FallbackHeap;
    {
        // The lock covers the whole walk over the custom slots, including each Owns call, so a
        // slot's word cannot change under another holder of m_Mutex between the test and the use.
        ScopedMutexLock lock(m_Mutex);
        for (uintptr_t word : m_CustomSlots)
        {
            // A word this small is a free-list link, not an address.
            if (word <= static_cast<uintptr_t>(kCustomSlotCount))
                continue;
            BaseAllocator* allocator = reinterpret_cast<BaseAllocator*>(word);
            if (allocator->Owns(pointer))
                return allocator;
        }
    }
    if (m_ThreadLocalAllocator != nullptr && m_ThreadLocalAllocator->Owns(pointer))
        return m_ThreadLocalAllocator;
    return nullptr;
}

void MemoryManager::AddAllocator(BaseAllocator* allocator)
{
    // The order of adding is the order of the ownership search and the reverse of the order of
    // destruction.
    m_Allocators[m_AllocatorCount++] = allocator;
}

// Builds the default allocators and fills the label table. All labels first point at the default
// heap, and the later assignments override single ones, so a label without an assignment of its
// own stays there. An entry's third field is set only where the label is treated as a general
// heap; the temporary labels and operator new leave it null.
void MemoryManager::CreateDefaultAllocators()
{
    const bool fromSystem = m_BlockSource == BlockSource::kSystemAllocator;
    const SmallBlocks smallBlocks = fromSystem ? SmallBlocks::kFromSystem : SmallBlocks::kFromPages;
    GeneralHeap* defaultHeap = PlaceInArena<GeneralHeap>("ALLOC_DEFAULT", smallBlocks);
    AddAllocator(defaultHeap);
    for (LabelEntry& entry : m_Labels)
        entry = {defaultHeap, entry.flags, defaultHeap};

    if (fromSystem)
    {
        // Both labels keep the temporary flag though the default heap serves them, so their
        // releases still skip the ownership search.
        m_Labels[kMemTempAlloc] = {defaultHeap, kTemporaryLabelFlag, nullptr};
        m_Labels[kMemTempJobAlloc] = {defaultHeap, kTemporaryLabelFlag, nullptr};
    }
    else
    {
        // Deliberately not passed to AddAllocator: the per-frame update, detach, search and
        // teardown each handle the thread-local allocator by itself.
        m_ThreadLocalAllocator = PlaceInArena<ThreadLocalAllocatorType>("ALLOC_TEMP_THREAD", *this);
        m_Labels[kMemTempAlloc] = {m_ThreadLocalAllocator, kTemporaryLabelFlag, nullptr};

        auto* tempJob = PlaceInArena<ThreadsafeLinearAllocator>(kTempJobBlockSize, kTempJobMaxBlocks,
                                                                "ALLOC_TEMP_JOB", *this);
        AddAllocator(tempJob);
        m_Labels[kMemTempJobAlloc] = {tempJob, kTemporaryLabelFlag, nullptr};
        m_JobAllocator = tempJob;
    }
    // TempOverflow is served by the default heap but released without an ownership search.
    m_Labels[kMemTempOverflow] = {defaultHeap, kTemporaryLabelFlag, nullptr};

    auto* newDelete = PlaceInArena<IphoneNewLabelAllocator>();
    AddAllocator(newDelete);
    m_Labels[kMemNewDelete] = {newDelete, 0, nullptr};

    GeneralHeap* gameObjects = PlaceInArena<GeneralHeap>("ALLOC_GAMEOBJECT", smallBlocks);
    AddAllocator(gameObjects);
    m_Labels[kMemBaseObject] = {gameObjects, 0, gameObjects};

    GeneralHeap* graphics = PlaceInArena<GeneralHeap>("ALLOC_GFX", smallBlocks);
    AddAllocator(graphics);
    for (MemoryLabel label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                              kMemBatchedGeometry, kMemTexture})
        m_Labels[label] = {graphics, 0, graphics};

    GeneralHeap* profiler = PlaceInArena<GeneralHeap>("ALLOC_PROFILER", smallBlocks);
    AddAllocator(profiler);
    for (MemoryLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_Labels[label] = {profiler, 0, profiler};

    // The flag stays set after a teardown, so a later attach of the main thread does not build the
    // allocators again.
    m_DefaultsCreated = true;
    // Stored after the table is complete: a thread that sees the manager active through an acquire
    // load also sees every label entry.
    m_Active.store(true, std::memory_order_release);
    m_ThreadStacksLive.store(!fromSystem, std::memory_order_release);
}

// Gives the calling thread its temporary stack; the main thread's first call also activates the
// manager. A nonzero stackSize wins over both defaults, and the main thread's larger role counts
// only in that first call: later calls fall back to kThreadStackSize.
void MemoryManager::AttachThread(size_t stackSize)
{
    size_t defaultSize = kThreadStackSize;
    if (Thread::CurrentThreadIsMainThread() && !m_DefaultsCreated)
    {
        CreateDefaultAllocators();
        defaultSize = kMainThreadStackSize;
    }
    // Without the thread-local allocator (never activated, or torn down) threads have no stack; a
    // thread that already has one keeps it.
    ThreadLocalAllocatorType* threadLocal = m_ThreadLocalAllocator;
    if (threadLocal == nullptr || threadLocal->IsUsableOnThisThread())
        return;
    const size_t capacity = stackSize != 0 ? stackSize : defaultSize;
    // The stack's object is itself a block of kMemManager. If it cannot be had, the thread is left
    // without a stack rather than failing.
    void* storage = Allocate(sizeof(StackAllocator), 16, kMemManager, 0, "", __LINE__);
    if (storage == nullptr)
        return;
    threadLocal->AttachThread(new (storage) StackAllocator(capacity, "ALLOC_TEMP_THREAD", *this));
}

// Ends the calling thread's use of the allocators; on the main thread it ends the manager's active
// life. The main thread must come last, since afterwards the thread-local allocator is gone and
// another thread's detach no longer reaches its stack.
void MemoryManager::DetachThread()
{
    for (int index = 0; index < m_AllocatorCount; ++index)
        m_Allocators[index]->DetachThread();
    if (!Thread::CurrentThreadIsMainThread())
    {
        if (m_ThreadLocalAllocator != nullptr)
            m_ThreadLocalAllocator->DetachThread();
        return;
    }
    TearDown();
}

void MemoryManager::TearDown()
{
    m_ThreadStacksLive.store(false, std::memory_order_release);
    if (m_ThreadLocalAllocator != nullptr)
    {
        // Done while the manager is still active, because the stack's object was allocated from
        // the label allocators that are destroyed below.
        m_ThreadLocalAllocator->DetachThread();
        // Its object stays in the arena; ending it lets a later manager have a thread-local allocator.
        m_ThreadLocalAllocator->~ThreadLocalAllocatorType();
        m_ThreadLocalAllocator = nullptr;
    }
    // Cleared before any heap is destroyed, so that requests which see the change go to the
    // fallback heap.
    m_Active.store(false, std::memory_order_release);
    m_JobAllocator = nullptr;
    // Operator new's allocator stays, alone: its blocks are the C library's, and a block freed after the
    // teardown (by a static's destructor or a library's exit handler) must still go back to the C library
    // rather than be dropped as nobody's.
    BaseAllocator* newDelete = m_Labels[kMemNewDelete].allocator;
    bool keepsNewDelete = false;
    // Backwards, so the default heap, which was added first, is destroyed last.
    for (int index = m_AllocatorCount - 1; index >= 0; --index)
    {
        if (m_Allocators[index] == newDelete)
            keepsNewDelete = true;
        else
            m_Allocators[index]->~BaseAllocator();
        m_Allocators[index] = nullptr;
    }
    m_AllocatorCount = 0;
    // If the defaults were never created, this label still pointed at the fallback heap, which is
    // not in the list, and nothing is kept.
    if (keepsNewDelete)
        AddAllocator(newDelete);
    // The flags survive, but the general heap pointers are cleared because their heaps no longer
    // exist.
    for (LabelEntry& entry : m_Labels)
        entry = {m_FallbackHeap, entry.flags, nullptr};
}

void MemoryManager::PerFrameUpdate()
{
    if (m_ThreadLocalAllocator != nullptr)
        m_ThreadLocalAllocator->PerFrameUpdate();
    for (int index = 0; index < m_AllocatorCount; ++index)
        m_Allocators[index]->PerFrameUpdate();
}

// The list holds plain BaseAllocator pointers, so a general heap is recognised by a label entry
// that points at it. Several labels share one heap; leaving the inner loop at the first match
// counts and releases it once. The amount is read before the release and is what was retained at
// that moment.
size_t MemoryManager::ReleaseRetainedMemory()
{
    size_t released = 0;
    for (int index = 0; index < m_AllocatorCount; ++index)
    {
        for (const LabelEntry& entry : m_Labels)
        {
            if (entry.generalHeap != m_Allocators[index])
                continue;
            released += entry.generalHeap->RetainedPageBytes();
            entry.generalHeap->ReleaseRetainedPages();
            break;
        }
    }
    return released;
}

void MemoryManager::ThreadPerFrameUpdate()
{
    if (m_ThreadLocalAllocator != nullptr)
        m_ThreadLocalAllocator->PerFrameUpdate();
}

// False when there is no thread-local allocator, when this thread has no stack, or when the stack
// refuses the new size.
bool MemoryManager::SetThreadTempAllocatorSize(size_t size)
{
    if (m_ThreadLocalAllocator == nullptr)
        return false;
    StackAllocator* stack = m_ThreadLocalAllocator->ThreadAllocatorOfThisThread();
    return stack != nullptr && stack->Resize(size);
}

// Covers the listed allocators only: the fallback heap, custom allocators and thread stacks do not
// appear.
void MemoryManager::AppendMemoryOverview(EngineString& text) const
{
    char line[kReportLineBytes];
    text += "Memory overview\n\n";
    for (int index = 0; index < m_AllocatorCount; ++index)
    {
        const BaseAllocator* allocator = m_Allocators[index];
        if (allocator == nullptr)
            continue;
        std::snprintf(line, sizeof(line), "[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n",
                      allocator->GetName(), allocator->UsedBytes(), allocator->PeakUsedBytes(),
                      allocator->ReservedBytes());
        text += line;
    }
}

void MemoryManager::ReportOutOfMemory(size_t size, uint32_t alignment, MemoryLabel label, int32_t line,
                                      const char* file)
{
    // Building the text allocates, and a failure there can lead back here on the same thread; the
    // flag stops that recursion. It is per thread, so other threads can still report.
    if (t_ReportingOutOfMemory)
        return;
    t_ReportingOutOfMemory = true;
    try
    {
        EngineString text;
        // Reserved in one step so that appending within this size needs no further memory; if even
        // this throws, the handler below prints a fixed message instead.
        text.reserve(kOutOfMemoryTextReserve);
        char buffer[kReportLineBytes];
        text += "Could not allocate memory: System out of memory!\n";
        std::snprintf(buffer, sizeof(buffer), "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n",
                      size, AllocatorAlignment(alignment), LabelNameForReport(label));
        text += buffer;
        std::snprintf(buffer, sizeof(buffer), "Allocation happend at: Line:%d in %s\n", line,
                      file != nullptr ? file : "");
        text += buffer;
        AppendMemoryOverview(text);
        PrintToConsole("%s", text.c_str());
        ReportString(text.c_str(), kReportCritical);
    }
    catch (const std::bad_alloc&)
    {
        PrintToConsole("Could not allocate memory: System out of memory!\n");
    }
    t_ReportingOutOfMemory = false;
}

// The full paths, which also key the calling thread's shard of the label's general heap for the inline
// paths of the next requests.
void* AllocateLabelledRouted(size_t size, uint32_t alignment, MemoryLabel label, int32_t options,
                             const char* file, int32_t line)
{
    MemoryManager& manager = GetMemoryManager();
    void* block = manager.Allocate(size, alignment, label, options, file, line);
    manager.RememberThreadShard(label);
    return block;
}

// Unlike the two routed calls around it, this one does not key the thread's shard.
void* ReallocateLabelled(void* pointer, size_t size, uint32_t alignment, MemoryLabel label, int32_t options,
                         const char* file, int32_t line)
{
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

void FreeLabelledRouted(void* pointer, MemoryLabel label)
{
    MemoryManager& manager = GetMemoryManager();
    manager.Deallocate(pointer, label);
    manager.RememberThreadShard(label);
}

// The unnamed bool has no effect. Options are 0, so running out of memory is reported before null
// is returned.
void* NewLabelled(uint64_t size, MemoryLabel label, bool, uint32_t alignment, const char* file, int32_t line)
{
    return AllocateLabelled(static_cast<size_t>(size), alignment, label, 0, file, line);
}

void DeleteLabelled(void* pointer, MemoryLabel label, bool) noexcept
{
    FreeLabelled(pointer, label);
}
