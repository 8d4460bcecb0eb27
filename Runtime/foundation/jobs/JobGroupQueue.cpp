/*
 * Producers meet at the tail exchange and consumers at the counted head exchange; the release
 * store into a node's link makes the groups behind it visible to Dequeue.
 */
#include "Runtime/foundation/jobs/JobGroupQueue.h"

JobGroupQueue::JobGroupQueue(JobQueueNode* spare) : m_Head(spare), m_Tail(spare)
{
    spare->next.store(nullptr, std::memory_order_relaxed);
}

void JobGroupQueue::EnqueueChain(JobQueueNode* first, JobQueueNode* last)
{
    last->next.store(nullptr, std::memory_order_relaxed);
    JobQueueNode* previous = m_Tail.exchange(last, std::memory_order_acq_rel);
    // Until this store the new chain cannot be reached from the head, so Dequeue can still report
    // an empty queue after the tail has moved.
    previous->next.store(first, std::memory_order_release);
}

JobQueueNode* JobGroupQueue::Dequeue()
{
    PointerAndCount<JobQueueNode> head = m_Head.Load();
    for (;;)
    {
        // The head may be taken and reused by another thread meanwhile; the exchange below then fails.
        JobQueueNode* next = head.pointer->next.load(std::memory_order_acquire);
        if (next == nullptr)
            return nullptr;
        // Read before the exchange: once the head has moved, another thread may dequeue this node
        // and overwrite its group.
        JobGroup* group = next->group.load(std::memory_order_relaxed);
        if (m_Head.CompareExchange(head, PointerAndCount<JobQueueNode>{next, head.count + 1}))
        {
            head.pointer->group.store(group, std::memory_order_relaxed);
            return head.pointer;
        }
    }
}
