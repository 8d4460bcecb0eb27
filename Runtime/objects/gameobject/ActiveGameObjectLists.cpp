/*
 * Keeps two circular lists threaded through nodes that callers supply, so linking and unlinking
 * allocate nothing. An empty list's root points to itself, which lets insertion and removal work
 * without special cases at the ends. The lists can be reached only between the create and destroy
 * calls.
 */
#include "Runtime/objects/gameobject/ActiveGameObjectLists.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
struct ActiveGameObjectLists
{
    ActiveGameObjectList lists[2];
};

ActiveGameObjectLists* g_ActiveLists = nullptr;
} // namespace

void ActiveGameObjectNode::Unlink()
{
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    next = nullptr;
    previous = nullptr;
}

ActiveGameObjectList::ActiveGameObjectList()
{
    m_Root.next = &m_Root;
    m_Root.previous = &m_Root;
}

ActiveGameObjectList::~ActiveGameObjectList()
{
    // Each unlink moves the root's next on to the following node; the nodes are left unlinked, not
    // freed.
    while (!IsEmpty())
        m_Root.next->Unlink();
}

void ActiveGameObjectList::PushFront(ActiveGameObjectNode& node)
{
    // Leaving the old list first lets a linked node move here; its old neighbours would otherwise
    // still point at it.
    node.Unlink();
    node.previous = &m_Root;
    node.next = m_Root.next;
    m_Root.next->previous = &node;
    m_Root.next = &node;
}

void CreateActiveGameObjectLists()
{
    if (g_ActiveLists == nullptr)
        g_ActiveLists = OXLEN_NEW(ActiveGameObjectLists, kMemBaseObject);
}

void DestroyActiveGameObjectLists()
{
    OXLEN_DELETE(g_ActiveLists, kMemBaseObject);
    g_ActiveLists = nullptr;
}

ActiveGameObjectList* GetActiveGameObjectList(ActiveGameObjectListKind kind)
{
    if (g_ActiveLists == nullptr || (kind != kTaggedActiveGameObjects && kind != kUntaggedActiveGameObjects))
        return nullptr;
    return &g_ActiveLists->lists[kind];
}
