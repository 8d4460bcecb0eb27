#pragma once
#include "Runtime/foundation/jobs/AtomicPointerAndCount.h"
#include "Runtime/foundation/jobs/JobGroup.h"

#include <atomic>

// A first-in first-out queue of job groups shared by any number of threads. It always holds one spare node
// at its head: enqueueing exchanges the tail and links the previous tail to the new node; dequeueing moves
// the head to the next node and hands out the old head with that node's group copied into it, so the node a
// group comes out with is not the one it went in with.
class JobGroupQueue
{
public:
    // `spare` becomes the queue's first head; it must outlive the queue.
    explicit JobGroupQueue(JobQueueNode* spare);
    JobGroupQueue(const JobGroupQueue&) = delete;
    JobGroupQueue& operator=(const JobGroupQueue&) = delete;

    // Appends a node whose group field names the group.
    void Enqueue(JobQueueNode* node) { EnqueueChain(node, node); }
    // Appends the nodes first..last, already linked through `next`, in one step.
    void EnqueueChain(JobQueueNode* first, JobQueueNode* last);
    // The oldest group's node (a node now owned by the caller, naming that group), or null when empty.
    JobQueueNode* Dequeue();
    // A look without taking anything: the answer may be out of date at once.
    bool IsEmpty() const { return m_Head.LoadPointer()->next.load(std::memory_order_acquire) == nullptr; }

private:
    AtomicPointerAndCount<JobQueueNode> m_Head;
    std::atomic<JobQueueNode*> m_Tail;
};
