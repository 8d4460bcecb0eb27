#pragma once

template <typename Owner> class IntrusiveList;

// An owner's place in one intrusive list: embedded in the owner, in at most one list at a time. An unlinked
// node has both links null. A node unlinks itself when it is destroyed, so a list never keeps a node whose
// owner is gone.
template <typename Owner> class IntrusiveListNode
{
public:
    explicit IntrusiveListNode(Owner* owner) : m_Owner(owner) {}
    ~IntrusiveListNode() { Unlink(); }

    IntrusiveListNode(const IntrusiveListNode&) = delete;
    IntrusiveListNode& operator=(const IntrusiveListNode&) = delete;

    Owner* GetOwner() const { return m_Owner; }
    bool IsLinked() const { return m_Previous != nullptr; }
    // The node after this one in its list (the list's head after the last node).
    IntrusiveListNode* GetNext() const { return m_Next; }

    // Takes the node out of the list that holds it; nothing when it is in none.
    void Unlink()
    {
        if (!IsLinked())
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
    }

private:
    friend class IntrusiveList<Owner>;

    IntrusiveListNode* m_Previous = nullptr;
    IntrusiveListNode* m_Next = nullptr;
    Owner* m_Owner;
};

// A circular doubly linked list of nodes around a sentinel head. The list owns none of its nodes; when it is
// destroyed the nodes it still holds are unlinked.
template <typename Owner> class IntrusiveList
{
public:
    using Node = IntrusiveListNode<Owner>;

    IntrusiveList()
    {
        m_Head.m_Previous = &m_Head;
        m_Head.m_Next = &m_Head;
    }
    ~IntrusiveList()
    {
        while (!IsEmpty())
            Front().Unlink();
        m_Head.m_Previous = nullptr;
        m_Head.m_Next = nullptr;
    }

    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    Node& Front() { return *m_Head.m_Next; }
    // A walk goes from Begin while the node is not End, following GetNext.
    Node* Begin() { return m_Head.m_Next; }
    const Node* End() const { return &m_Head; }

    // Unlinks the node from wherever it is and appends it.
    void PushBack(Node& node)
    {
        node.Unlink();
        node.m_Previous = m_Head.m_Previous;
        node.m_Next = &m_Head;
        m_Head.m_Previous->m_Next = &node;
        m_Head.m_Previous = &node;
    }

    // Moves every node of the other list, in its order, to the end of this one.
    void AppendAll(IntrusiveList& other)
    {
        if (other.IsEmpty())
            return;
        Node* first = other.m_Head.m_Next;
        Node* last = other.m_Head.m_Previous;
        other.m_Head.m_Next = &other.m_Head;
        other.m_Head.m_Previous = &other.m_Head;
        first->m_Previous = m_Head.m_Previous;
        last->m_Next = &m_Head;
        m_Head.m_Previous->m_Next = first;
        m_Head.m_Previous = last;
    }

private:
    Node m_Head{nullptr};
};
