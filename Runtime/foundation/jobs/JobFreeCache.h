#pragma once
#include "Runtime/foundation/jobs/LockFreeStack.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/PrefetchForWrite.h"

#include <atomic>
#include <cstdint>

// Free nodes (jobs or groups) handed between threads in batches: an array of node pointers, so that the
// thread taking them knows the nodes several steps ahead and fetches their lines (last written on other
// cores) while it fills the ones before. Following a list linked through the nodes would wait for one line
// transfer per node.
template <typename Node> struct JobFreeBatch
{
    static constexpr uint32_t kCapacity = 62;

    std::atomic<JobFreeBatch*> next{nullptr};
    uint32_t count = 0;
    // Every batch the pool ever allocated, to release them with it.
    JobFreeBatch* nextAllocated = nullptr;
    Node* nodes[kCapacity] = {};
};

// The shared side: full batches, empty batches, and single nodes of threads without a cache (or without
// memory for a batch).
template <typename Node> class JobFreePool
{
public:
    using Batch = JobFreeBatch<Node>;

    JobFreePool() = default;
    JobFreePool(const JobFreePool&) = delete;
    JobFreePool& operator=(const JobFreePool&) = delete;
    ~JobFreePool()
    {
        for (Batch* batch = m_AllBatches.load(); batch != nullptr;)
        {
            Batch* next = batch->nextAllocated;
            DeleteObjectLabelled(batch, kMemThread);
            batch = next;
        }
    }

    LockFreeStack<Node>& Loose() { return m_Loose; }
    LockFreeStack<Batch>& Full() { return m_Full; }
    void ReturnEmpty(Batch* batch) { m_Empty.Push(batch); }

    // An empty batch, reused or new; null when memory ran out (already reported).
    Batch* AcquireEmpty()
    {
        if (Batch* batch = m_Empty.Pop())
            return batch;
        Batch* batch = NewObjectLabelled<Batch>(kMemThread, __LINE__);
        if (batch == nullptr)
            return nullptr;
        Batch* head = m_AllBatches.load(std::memory_order_relaxed);
        do
        {
            batch->nextAllocated = head;
        } while (!m_AllBatches.compare_exchange_weak(head, batch));
        return batch;
    }

private:
    LockFreeStack<Node> m_Loose;
    LockFreeStack<Batch> m_Full;
    LockFreeStack<Batch> m_Empty;
    std::atomic<Batch*> m_AllBatches{nullptr};
};

// One thread's free nodes in front of the pool: the nodes it gave back itself (reused first, their lines
// are still here), then the batch it is taking from. Only the thread that claimed the cache uses it.
template <typename Node> class JobFreeCache
{
public:
    using Batch = JobFreeBatch<Node>;

    // Nodes taken ahead of their use are fetched this many steps before.
    static constexpr uint32_t kPrefetchDistance = 4;

    Node* Take(JobFreePool<Node>& pool)
    {
        if (Node* node = m_Given)
        {
            m_Given = node->next.load(std::memory_order_relaxed);
            --m_GivenCount;
            return node;
        }
        if (m_Taking == nullptr || m_TakeIndex == m_Taking->count)
        {
            if (m_Taking != nullptr)
                pool.ReturnEmpty(m_Taking);
            m_Taking = pool.Full().Pop();
            if (m_Taking == nullptr)
                return pool.Loose().Pop();
            m_TakeIndex = 0;
            const uint32_t ahead = m_Taking->count < kPrefetchDistance ? m_Taking->count : kPrefetchDistance;
            for (uint32_t index = 0; index < ahead; ++index)
                PrefetchObjectForWrite(m_Taking->nodes[index], sizeof(Node));
        }
        Node* node = m_Taking->nodes[m_TakeIndex];
        if (m_TakeIndex + kPrefetchDistance < m_Taking->count)
            PrefetchObjectForWrite(m_Taking->nodes[m_TakeIndex + kPrefetchDistance], sizeof(Node));
        ++m_TakeIndex;
        return node;
    }

    void Give(Node* node, JobFreePool<Node>& pool)
    {
        node->next.store(m_Given, std::memory_order_relaxed);
        m_Given = node;
        if (++m_GivenCount < Batch::kCapacity)
            return;
        Batch* batch = pool.AcquireEmpty();
        if (batch == nullptr)
        {
            Node* last = m_Given;
            while (Node* next = last->next.load(std::memory_order_relaxed))
                last = next;
            pool.Loose().PushChain(m_Given, last);
        }
        else
        {
            uint32_t count = 0;
            for (Node* given = m_Given; given != nullptr; given = given->next.load(std::memory_order_relaxed))
                batch->nodes[count++] = given;
            batch->count = count;
            pool.Full().Push(batch);
        }
        m_Given = nullptr;
        m_GivenCount = 0;
    }

private:
    Node* m_Given = nullptr;
    uint32_t m_GivenCount = 0;
    uint32_t m_TakeIndex = 0;
    Batch* m_Taking = nullptr;
};
