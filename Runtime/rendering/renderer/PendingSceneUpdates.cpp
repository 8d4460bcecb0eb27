#include "Runtime/rendering/renderer/PendingSceneUpdates.h"

void PendingSceneUpdateNode::Unlink()
{
    if (!IsLinked())
        return;
    m_Previous->m_Next = m_Next;
    m_Next->m_Previous = m_Previous;
    m_Previous = nullptr;
    m_Next = nullptr;
}

PendingSceneUpdateList::PendingSceneUpdateList()
{
    m_Head.m_Previous = &m_Head;
    m_Head.m_Next = &m_Head;
}

PendingSceneUpdateList::~PendingSceneUpdateList()
{
    while (!IsEmpty())
        Front().Unlink();
    m_Head.m_Previous = nullptr;
    m_Head.m_Next = nullptr;
}

void PendingSceneUpdateList::PushBack(PendingSceneUpdateNode& node)
{
    node.m_Previous = m_Head.m_Previous;
    node.m_Next = &m_Head;
    m_Head.m_Previous->m_Next = &node;
    m_Head.m_Previous = &node;
}

void PendingSceneUpdateList::AppendAll(PendingSceneUpdateList& other)
{
    while (!other.IsEmpty())
    {
        PendingSceneUpdateNode& node = other.Front();
        node.Unlink();
        PushBack(node);
    }
}

PendingSceneUpdateList& GetPendingSceneUpdates()
{
    static PendingSceneUpdateList list;
    return list;
}

PendingSceneUpdateList& GetDeferredSceneUpdates()
{
    static PendingSceneUpdateList list;
    return list;
}
