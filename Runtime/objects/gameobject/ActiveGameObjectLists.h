#pragma once
#include <cstdint>

class GameObject;

// A game object's place in an active game object list; next and previous are null while it is in none.
struct ActiveGameObjectNode
{
    ActiveGameObjectNode* next = nullptr;
    ActiveGameObjectNode* previous = nullptr;
    GameObject* owner = nullptr;

    bool IsLinked() const { return next != nullptr; }
    // Takes the node out of its list; nothing when it is in none.
    void Unlink();
};

// A circular doubly linked list of active game objects. Objects are inserted at the front and read from the
// back, so readers visit them in the order in which they became active.
class ActiveGameObjectList
{
public:
    ActiveGameObjectList();
    ~ActiveGameObjectList();
    ActiveGameObjectList(const ActiveGameObjectList&) = delete;
    ActiveGameObjectList& operator=(const ActiveGameObjectList&) = delete;

    void PushFront(ActiveGameObjectNode& node);
    bool IsEmpty() const { return m_Root.next == &m_Root; }

    // Visits every game object in reading order; the visitor may unlink the object it is given.
    template <typename Visitor> void ForEachInReadingOrder(Visitor visit)
    {
        for (ActiveGameObjectNode* node = m_Root.previous; node != &m_Root;)
        {
            ActiveGameObjectNode* earlier = node->previous;
            visit(*node->owner);
            node = earlier;
        }
    }

private:
    ActiveGameObjectNode m_Root;
};

// List 0 holds the tagged game objects, list 1 the untagged ones.
enum ActiveGameObjectListKind : int32_t
{
    kTaggedActiveGameObjects = 0,
    kUntaggedActiveGameObjects = 1,
};

// Made by the game object class's initialise function and freed by its clean-up function (which unlinks
// what is still listed). Null outside that time.
void CreateActiveGameObjectLists();
void DestroyActiveGameObjectLists();
ActiveGameObjectList* GetActiveGameObjectList(ActiveGameObjectListKind kind);
