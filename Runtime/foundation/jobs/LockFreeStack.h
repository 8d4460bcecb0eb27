#pragma once
#include "Runtime/foundation/jobs/AtomicPointerAndCount.h"

#include <atomic>

// A last-in first-out list of nodes linked through their atomic `next` field, shared by any number of
// threads. The top and a counter change together, so that a pop racing with a pop and a push of the same
// node fails its exchange. Nodes are pooled by their owner and never released while the stack is in use,
// so a thread may still read `next` of a node another thread has just taken.
template <typename Node> class LockFreeStack
{
public:
    void Push(Node* node) { PushChain(node, node); }

    // Pushes the nodes first..last, already linked through `next`, in one step.
    void PushChain(Node* first, Node* last)
    {
        PointerAndCount<Node> top = m_Top.Load();
        do
        {
            last->next.store(top.pointer, std::memory_order_relaxed);
        } while (!m_Top.CompareExchange(top, PointerAndCount<Node>{first, top.count + 1}));
    }

    // The most recently pushed node, or null when the stack is empty.
    Node* Pop()
    {
        PointerAndCount<Node> top = m_Top.Load();
        while (top.pointer != nullptr)
        {
            Node* next = top.pointer->next.load(std::memory_order_relaxed);
            if (m_Top.CompareExchange(top, PointerAndCount<Node>{next, top.count + 1}))
                return top.pointer;
        }
        return nullptr;
    }

    // A look without taking anything: the answer may be out of date at once.
    bool IsEmpty() const { return m_Top.LoadPointer() == nullptr; }

private:
    AtomicPointerAndCount<Node> m_Top;
};
