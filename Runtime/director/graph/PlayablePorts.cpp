/*
 * Hands out port records and takes them back through one process-wide pool that keeps a free stack
 * per size class. A Take that finds its stack empty makes a record on the spot and raises a flag;
 * the next Refill sees the flag and stocks the empty classes ahead of demand. Without a pool, the
 * free functions at the end make and delete records directly.
 */
#include "Runtime/director/graph/PlayablePorts.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
PlayablePortPool* g_Pool = nullptr;

PlayablePorts* NewRecord(int32_t sizeClass)
{
    return OXLEN_NEW(PlayablePorts, kMemDirector, sizeClass);
}

void DeleteRecord(PlayablePorts* ports)
{
    OXLEN_DELETE(ports, kMemDirector);
}
} // namespace

PlayablePorts::PlayablePorts(int32_t sizeClass)
    : inputs(kMemDirector), outputs(kMemDirector), sizeClass(sizeClass)
{
    inputs.reserve(CapacityOfClass(sizeClass));
    outputs.reserve(CapacityOfClass(sizeClass));
}

PlayablePortPool::PlayablePortPool(float growthFactor) : m_GrowthFactor(growthFactor) {}

PlayablePortPool::~PlayablePortPool()
{
    for (SizeClass& sizeClass : m_Classes)
        while (AtomicNode* node = sizeClass.free.Pop())
            DeleteRecord(static_cast<PlayablePorts*>(node));
}

PlayablePorts* PlayablePortPool::Take(int32_t sizeClass)
{
    SizeClass& pool = m_Classes[sizeClass];
    PlayablePorts* ports = static_cast<PlayablePorts*>(pool.free.Pop());
    if (ports == nullptr)
    {
        ports = NewRecord(sizeClass);
        pool.allocated.fetch_add(1);
        m_RanEmpty.store(true);
    }
    pool.inUse.fetch_add(1);
    // Return leaves the old connections in place, so both arrays are emptied here before reuse.
    ports->inputs.resize(0);
    ports->outputs.resize(0);
    return ports;
}

void PlayablePortPool::Return(PlayablePorts* ports)
{
    SizeClass& pool = m_Classes[ports->sizeClass];
    // The count drops before the push, since another thread may take the record as soon as it is
    // on the stack.
    pool.inUse.fetch_sub(1);
    pool.free.Push(ports);
}

void PlayablePortPool::Refill()
{
    if (!m_RanEmpty.load())
        return;
    for (int32_t sizeClass = 0; sizeClass < PlayablePorts::kSizeClassCount; ++sizeClass)
    {
        SizeClass& pool = m_Classes[sizeClass];
        const int32_t allocated = pool.allocated.load();
        if (!pool.free.IsEmpty() || allocated <= 0)
            continue;
        // The product is cut to a whole number: 8 records at growth 1.0 add 8, while 1 record at
        // 0.5 adds none.
        const auto added = static_cast<int32_t>(static_cast<float>(allocated) * m_GrowthFactor);
        for (int32_t i = 0; i < added; ++i)
            pool.free.Push(NewRecord(sizeClass));
        pool.allocated.fetch_add(added);
    }
    m_RanEmpty.store(false);
}

PlayablePortPool* GetPlayablePortPool()
{
    return g_Pool;
}

void CreatePlayablePortPool(float growthFactor)
{
    // A second call keeps the existing pool and its growth factor.
    if (g_Pool == nullptr)
        g_Pool = OXLEN_NEW(PlayablePortPool, kMemDirector, growthFactor);
}

void DestroyPlayablePortPool()
{
    OXLEN_DELETE(g_Pool, kMemDirector);
    g_Pool = nullptr;
}

PlayablePorts* TakePlayablePorts(int32_t sizeClass)
{
    if (g_Pool != nullptr)
        return g_Pool->Take(sizeClass);
    return NewRecord(sizeClass);
}

void ReturnPlayablePorts(PlayablePorts* ports)
{
    if (g_Pool != nullptr)
        g_Pool->Return(ports);
    else
        DeleteRecord(ports);
}
