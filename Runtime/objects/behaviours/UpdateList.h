#pragma once

class Behaviour;

// A behaviour's place in one update list: embedded in the behaviour, in at most one list at a time.
// An unlinked node has both links null. A node unlinks itself when it is destroyed, so a list never
// keeps a node of a behaviour that is gone.
class UpdateListNode
{
public:
    explicit UpdateListNode(Behaviour* behaviour) : m_Behaviour(behaviour) {}
    ~UpdateListNode() { RemoveFromList(); }

    UpdateListNode(const UpdateListNode&) = delete;
    UpdateListNode& operator=(const UpdateListNode&) = delete;

    Behaviour* GetBehaviour() const { return m_Behaviour; }
    bool IsInList() const { return m_Previous != nullptr; }

    // Takes the node out of the list that holds it; nothing when it is in none.
    void RemoveFromList()
    {
        if (!IsInList())
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
    }

private:
    friend class UpdateList;

    UpdateListNode* m_Previous = nullptr;
    UpdateListNode* m_Next = nullptr;
    Behaviour* m_Behaviour;
};

// A circular doubly linked list of update list nodes around a sentinel head. The list owns none of its
// nodes; when it is destroyed the nodes it still holds are unlinked.
class UpdateList
{
public:
    UpdateList()
    {
        m_Head.m_Previous = &m_Head;
        m_Head.m_Next = &m_Head;
    }
    ~UpdateList()
    {
        while (!IsEmpty())
            Front().RemoveFromList();
        m_Head.m_Previous = nullptr;
        m_Head.m_Next = nullptr;
    }

    UpdateList(const UpdateList&) = delete;
    UpdateList& operator=(const UpdateList&) = delete;

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    UpdateListNode& Front() { return *m_Head.m_Next; }

    // Unlinks the node from wherever it is and appends it.
    void PushBack(UpdateListNode& node)
    {
        node.RemoveFromList();
        node.m_Previous = m_Head.m_Previous;
        node.m_Next = &m_Head;
        m_Head.m_Previous->m_Next = &node;
        m_Head.m_Previous = &node;
    }

    // Moves every node of the other list, in its order, to the end of this one.
    void AppendAll(UpdateList& other)
    {
        if (other.IsEmpty())
            return;
        UpdateListNode* first = other.m_Head.m_Next;
        UpdateListNode* last = other.m_Head.m_Previous;
        other.m_Head.m_Next = &other.m_Head;
        other.m_Head.m_Previous = &other.m_Head;
        first->m_Previous = m_Head.m_Previous;
        last->m_Next = &m_Head;
        m_Head.m_Previous->m_Next = first;
        m_Head.m_Previous = last;
    }

private:
    UpdateListNode m_Head{nullptr};
};
