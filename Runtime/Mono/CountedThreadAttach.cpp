/*
 * Counts the attaches of native threads to the scripting runtime in a small table guarded by one
 * mutex, which both functions hold throughout.
 */
#include "Runtime/Mono/ScriptingApi.h"

#include "Runtime/foundation/threads/Mutex.h"

#include <pthread.h>

namespace
{
struct AttachSlot
{
    pthread_t owner;
    bool owned;
    ScriptingThread* thread;
    int32_t count;
};

constexpr int kAttachSlotCount = 4;

// The registry of threads that platform callbacks attach; constructed before main, destroyed at exit.
struct AttachRegistry
{
    Mutex mutex;
    AttachSlot slots[kAttachSlotCount] = {};
};

AttachRegistry g_AttachRegistry;
} // namespace

ScriptingThread* AttachCurrentThreadCounted(ScriptingDomain* domain)
{
    ScopedMutexLock lock(g_AttachRegistry.mutex);
    const pthread_t self = pthread_self();
    for (AttachSlot& slot : g_AttachRegistry.slots)
    {
        if (slot.owned && pthread_equal(slot.owner, self))
        {
            ++slot.count;
            return slot.thread;
        }
        if (!slot.owned)
        {
            slot.owner = self;
            slot.owned = true;
            slot.thread = ScriptingThreadAttach(domain);
            slot.count = 1;
            return slot.thread;
        }
    }
    // Reached when all four slots belong to other threads: nothing is attached and the caller gets
    // null.
    return nullptr;
}

bool DetachCurrentThreadCounted()
{
    ScopedMutexLock lock(g_AttachRegistry.mutex);
    const pthread_t self = pthread_self();
    for (AttachSlot& slot : g_AttachRegistry.slots)
    {
        if (!slot.owned || !pthread_equal(slot.owner, self))
            continue;
        // A slot with count 2 drops to 1 on the first call and stays attached; the second call
        // reaches 0, detaches the thread and frees the slot.
        if (--slot.count <= 0)
        {
            ScriptingThreadDetach(slot.thread);
            slot = AttachSlot{};
        }
        return true;
    }
    // False means that the calling thread owns no slot, so nothing was detached.
    return false;
}
