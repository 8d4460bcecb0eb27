#pragma once
#include "Runtime/foundation/jobs/LockFreeStack.h"

#include "Runtime/foundation/memory/MemoryLabels.h"

#include <atomic>

// A node of an AtomicStack. Its first word is the link the stack writes while the node is on it; a record
// that is kept on a stack derives from it (so the link is its first word too), a plain node carries one
// pointer of data.
struct AtomicNode
{
    std::atomic<AtomicNode*> next{nullptr};
    void* data = nullptr;
};

// A lock-free last-in first-out stack of nodes, safe to push, pop and test from any thread. Its head is a
// 128-bit pair {top node, change counter} changed only by compare-and-swap, so that a pop racing with a pop
// and a push of the same node fails its exchange instead of linking a node that has left the stack. A node
// that was popped may still have its link read by a pop racing on another thread: a node is freed only once
// no other thread can be popping that stack (the owner drains it alone, or keeps its nodes for the stack's
// life).
class AtomicStack
{
public:
    AtomicStack() = default;
    AtomicStack(const AtomicStack&) = delete;
    AtomicStack& operator=(const AtomicStack&) = delete;

    void Push(AtomicNode* node) { m_Stack.Push(node); }
    // The node pushed last, or null when the stack is empty.
    AtomicNode* Pop() { return m_Stack.Pop(); }
    // A look without taking anything: another thread may change the answer at once.
    bool IsEmpty() const { return m_Stack.IsEmpty(); }

private:
    LockFreeStack<AtomicNode> m_Stack;
};

// A new empty stack in memory of the label (16-byte aligned for its head), and its release under the same
// label; destroying a stack frees none of its nodes, which belong to whoever pushed them. Null is allowed.
AtomicStack* CreateAtomicStack(MemoryLabel label);
void DestroyAtomicStack(AtomicStack* stack, MemoryLabel label);
