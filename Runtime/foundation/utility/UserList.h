#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>

class UserList;

// A user's entry in one user list: the user it stands for, the list it is attached to and its place there.
class UserListNode
{
public:
    explicit UserListNode(void* owner) : m_Owner(owner) {}
    ~UserListNode();
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    void* GetOwner() const { return m_Owner; }
    bool IsAttached() const { return m_List != nullptr; }
    UserList* GetList() const { return m_List; }
    // Leaves its list (nothing when it is attached to none).
    void Detach();

private:
    friend class UserList;
    void* m_Owner;
    UserList* m_List = nullptr;
    size_t m_Index = 0;
};

// The users of an object: nodes attached in order, each knowing its place. Detaching swaps the last node
// into the freed place; sending visits the attached nodes' owners from the last to the first, reading the
// count again after each call, so that a user that detaches while it is called shortens the walk.
class UserList
{
public:
    explicit UserList(void* owner) : m_Owner(owner) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    void* GetOwner() const { return m_Owner; }
    size_t Size() const { return m_Nodes.size(); }
    UserListNode* NodeAt(size_t index) const { return m_Nodes[index]; }

    // Appends the node (moved from any list it is attached to).
    void Attach(UserListNode& node);
    void Detach(UserListNode& node);
    // Detaches every node.
    void Clear();
    // Calls the function with each attached node's owner, from the last node to the first.
    void SendToAll(void (*send)(void* owner, void* context), void* context);

private:
    void* m_Owner;
    dynamic_array<UserListNode*> m_Nodes{kMemDynamicArray};
};
