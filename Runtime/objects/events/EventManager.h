#pragma once
#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/objects/Object.h"

// Event codes sent to an object's listeners.
enum ObjectEventCode : int32_t
{
    kEventRendererBecameVisible = 0,
    kEventRendererBecameInvisible = 1,
    kEventObjectDestroyed = 2,
    kEventAnimatorBindingsCleared = 3,
};

// One listener of an object's list; the newest listener is first.
struct EventListNode
{
    void* userData;
    EventListNode* next;
    EventCallback callback;
};

// The process-wide pool of listener nodes and the operations on a list, given by its head. Main thread
// only: the pool has no lock.
class EventManager
{
public:
    static constexpr uint32_t kBubbleSize = 4096;

    EventManager();

    // Puts a new node at the front; nothing is added when the pool has no memory left (already reported).
    void AddListener(EventListNode*& head, EventCallback callback, void* userData);
    // Removes the first node with both values and returns it to the pool.
    void RemoveListener(EventListNode*& head, EventCallback callback, void* userData);
    static bool HasListener(const EventListNode* head, EventCallback callback, void* userData);
    // Each node's successor is read before its callback runs, so a listener may remove itself.
    static void InvokeListeners(EventListNode* head, Object* object, int32_t eventCode);
    // Returns every node of the list to the pool and clears the head.
    void FreeList(EventListNode*& head);

private:
    FixedBlockPool m_Pool;
};

// The start-up and shut-down callbacks that create and destroy the process-wide manager.
void CreateEventManager(void* userData);
void DestroyEventManager(void* userData);
EventManager& GetEventManager();
