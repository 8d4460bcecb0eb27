/*
 * Indexes the common names by hash in a fixed set of buckets, so that a text can be resolved to
 * its copy in the common buffer. Registered callbacks create the single pool at start-up and
 * destroy it on shut-down; in between it is installed in the lookup slot. Entries point into the
 * static buffer, so no text is copied and a found pointer stays valid after the pool is gone.
 */
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include "Runtime/foundation/hash/ElfHash.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <cstring>

namespace
{
CommonStringPool* g_Pool = nullptr;

void CreatePool(void*)
{
    CommonStringPool::Create();
}

void DestroyPool(void*)
{
    CommonStringPool::Destroy();
}

// Before every other start-up callback and, on shut-down, after them, so that strings made by other modules
// never outlive the pool they point into.
constexpr int32_t kCommonStringPoolStartupOrder = -1;
StartupCallbackRegistration g_PoolRegistration(&CreatePool, &DestroyPool, kCommonStringPoolStartupOrder);
} // namespace

CommonStringPool::CommonStringPool()
{
    for (dynamic_array<Entry>& bucket : m_Buckets)
        bucket.set_memory_label(kMemString);

    // The walk includes the empty name at 1042: its length 0 moves entry exactly to the end, and
    // Lookup("") can find it.
    const char* entry = kCommonStringBuffer;
    const char* end = kCommonStringBuffer + kCommonStringBufferSize;
    while (entry < end)
    {
        uint32_t hash = Hash(entry);
        m_Buckets[hash % kBucketCount].push_back({hash, entry});
        entry += std::strlen(entry) + 1;
    }
    for (dynamic_array<Entry>& bucket : m_Buckets)
        bucket.shrink_to_fit();
}

// Serves both the constructor and Lookup; a stored hash can only be found while both compute it
// the same way.
uint32_t CommonStringPool::Hash(const char* text)
{
    return ComputeElfHash(text, ElfHashBytes::kUnsigned);
}

const char* CommonStringPool::Lookup(const char* text) const
{
    if (text == nullptr)
        return nullptr;
    if (IsInCommonStringBuffer(text))
        return text;
    uint32_t hash = Hash(text);
    for (const Entry& entry : m_Buckets[hash % kBucketCount])
    {
        // Different names can share a bucket or even a hash, so the characters decide; the hash
        // test only spares needless strcmp calls.
        if (entry.hash == hash && std::strcmp(entry.text, text) == 0)
            return entry.text;
    }
    return nullptr;
}

bool CommonStringPool::Contains(const char* pointer) const
{
    return IsInCommonStringBuffer(pointer);
}

void CommonStringPool::Create()
{
    if (g_Pool != nullptr)
        return;
    g_Pool = OXLEN_NEW(CommonStringPool, kMemString);
    ServiceSlot<const CommonStringPoolLookup>::Install(g_Pool);
}

void CommonStringPool::Destroy()
{
    if (g_Pool == nullptr)
        return;
    // Cleared before the pool is freed, so that the slot does not keep a pointer to freed memory.
    ServiceSlot<const CommonStringPoolLookup>::Install(nullptr);
    OXLEN_DELETE(g_Pool, kMemString);
    g_Pool = nullptr;
}

const CommonStringPool* GetCommonStringPool()
{
    return g_Pool;
}
