#pragma once

class Renderer;

// A renderer's membership in one of the two process-wide lists of renderers waiting for their scene
// registration to be evaluated (the pending list and the deferred list).
class PendingSceneUpdateNode
{
public:
    explicit PendingSceneUpdateNode(Renderer* owner) : m_Owner(owner) {}
    ~PendingSceneUpdateNode() { Unlink(); }

    PendingSceneUpdateNode(const PendingSceneUpdateNode&) = delete;
    PendingSceneUpdateNode& operator=(const PendingSceneUpdateNode&) = delete;

    Renderer* GetOwner() const { return m_Owner; }
    bool IsLinked() const { return m_Previous != nullptr; }
    // Takes the node out of its list; nothing when it is in none.
    void Unlink();

private:
    friend class PendingSceneUpdateList;

    PendingSceneUpdateNode* m_Previous = nullptr;
    PendingSceneUpdateNode* m_Next = nullptr;
    Renderer* m_Owner;
};

// A circular doubly linked list of pending-update nodes around a sentinel head; it owns none of its nodes.
class PendingSceneUpdateList
{
public:
    PendingSceneUpdateList();
    ~PendingSceneUpdateList();

    PendingSceneUpdateList(const PendingSceneUpdateList&) = delete;
    PendingSceneUpdateList& operator=(const PendingSceneUpdateList&) = delete;

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    PendingSceneUpdateNode& Front() { return *m_Head.m_Next; }
    // Appends the node, which must not be linked.
    void PushBack(PendingSceneUpdateNode& node);
    // Moves every node of the other list, in order, to the end of this one.
    void AppendAll(PendingSceneUpdateList& other);

private:
    PendingSceneUpdateNode m_Head{nullptr};
};

// The renderers queued for a scene registration check, and those queued while the pending list was walked.
PendingSceneUpdateList& GetPendingSceneUpdates();
PendingSceneUpdateList& GetDeferredSceneUpdates();
