/*
 * Tracks the users attached to an object, with each node storing its own index so that detaching
 * needs no search. Destroying either a node or the list breaks the tie, so neither keeps a pointer
 * to the other.
 */
#include "Runtime/foundation/utility/UserList.h"

UserListNode::~UserListNode()
{
    Detach();
}

void UserListNode::Detach()
{
    if (m_List != nullptr)
        m_List->Detach(*this);
}

void UserList::Attach(UserListNode& node)
{
    node.Detach();
    node.m_List = this;
    node.m_Index = m_Nodes.size();
    m_Nodes.push_back(&node);
}

void UserList::Detach(UserListNode& node)
{
    if (node.m_List != this)
        return;
    // When the node is itself the last, these writes change nothing, and its index is reset below.
    UserListNode* last = m_Nodes.back();
    m_Nodes[node.m_Index] = last;
    last->m_Index = node.m_Index;
    m_Nodes.pop_back();
    node.m_List = nullptr;
    node.m_Index = 0;
}

void UserList::Clear()
{
    while (!m_Nodes.empty())
        Detach(*m_Nodes.back());
}

void UserList::SendToAll(void (*send)(void* owner, void* context), void* context)
{
    size_t next = m_Nodes.size();
    while (next > 0)
    {
        // If the call at index 4 leaves 2 nodes, next becomes 2 and index 1 follows.
        --next;
        send(m_Nodes[next]->GetOwner(), context);
        // A call may have detached users: the walk goes on below the count as it now stands.
        next = next < m_Nodes.size() ? next : m_Nodes.size();
    }
}
