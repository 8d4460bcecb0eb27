#pragma once
#include "Runtime/foundation/jobs/LockFreeStack.h"
#include "Runtime/foundation/jobs/PrefetchForWrite.h"

#include <atomic>
#include <cstdint>

// One thread's pool of free nodes (jobs or group nodes) in front of a shared free list: the thread takes and
// gives nodes without atomic operations, takes the whole shared list in one step when its own runs dry and
// returns what it gathered in chains. Only the thread that claimed the cache uses it.
template <typename Node> class JobFreeCache
{
public:
    // Nodes given back before they are returned to the shared list in one chain.
    static constexpr uint32_t kReturnChain = 64;

    Node* Take(LockFreeStack<Node>& shared)
    {
        if (Node* node = m_Given)
        {
            m_Given = node->next.load(std::memory_order_relaxed);
            --m_GivenCount;
            return node;
        }
        if (m_Taken == nullptr)
            m_Taken = shared.PopAll();
        Node* node = m_Taken;
        if (node != nullptr)
        {
            m_Taken = node->next.load(std::memory_order_relaxed);
            // The taken list was last written by other threads: fetch the next node while this one is used.
            if (m_Taken != nullptr)
                PrefetchForWrite(m_Taken);
        }
        return node;
    }

    // The node the next Take answers without a shared exchange, or null.
    Node* PeekNext() const { return m_Given != nullptr ? m_Given : m_Taken; }

    void Give(Node* node, LockFreeStack<Node>& shared)
    {
        node->next.store(m_Given, std::memory_order_relaxed);
        if (m_Given == nullptr)
            m_GivenLast = node;
        m_Given = node;
        if (++m_GivenCount < kReturnChain)
            return;
        shared.PushChain(m_Given, m_GivenLast);
        m_Given = nullptr;
        m_GivenLast = nullptr;
        m_GivenCount = 0;
    }

private:
    Node* m_Given = nullptr;
    Node* m_GivenLast = nullptr;
    uint32_t m_GivenCount = 0;
    Node* m_Taken = nullptr;
};
