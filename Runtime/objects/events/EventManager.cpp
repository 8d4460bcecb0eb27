/*
 * Manages singly linked listener lists whose heads belong to the callers, while the nodes come
 * from one shared pool. A list must therefore be changed through this manager, and its nodes do
 * not outlive it.
 */
#include "Runtime/objects/events/EventManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"

#include <new>

namespace
{
EventManager* g_EventManager = nullptr;

// Kept beside the functions that use the manager, so that it is linked whenever they are.
StartupCallbackRegistration g_EventManagerStartup(&CreateEventManager, &DestroyEventManager, 0);
} // namespace

static_assert(sizeof(EventListNode) == 24, "listener nodes fill the pool's 24-byte blocks");

EventManager::EventManager() : m_Pool("EventManager", sizeof(EventListNode), kBubbleSize, kMemPoolAlloc, 16)
{
}

// Adds at the front, so the newest listener is called first. Duplicates are not checked for, and a
// failed allocation leaves the list unchanged.
void EventManager::AddListener(EventListNode*& head, EventCallback callback, void* userData)
{
    void* block = m_Pool.Allocate();
    if (block == nullptr)
        return;
    head = new (block) EventListNode{userData, head, callback};
}

void EventManager::RemoveListener(EventListNode*& head, EventCallback callback, void* userData)
{
    // Walks the links rather than the nodes, so removing the head needs no special case. Only the
    // first match goes: a listener added twice stays registered once.
    for (EventListNode** link = &head; *link != nullptr; link = &(*link)->next)
    {
        EventListNode* node = *link;
        if (node->callback == callback && node->userData == userData)
        {
            *link = node->next;
            m_Pool.Deallocate(node);
            return;
        }
    }
}

bool EventManager::HasListener(const EventListNode* head, EventCallback callback, void* userData)
{
    for (const EventListNode* node = head; node != nullptr; node = node->next)
    {
        if (node->callback == callback && node->userData == userData)
            return true;
    }
    return false;
}

void EventManager::InvokeListeners(EventListNode* head, Object* object, int32_t eventCode)
{
    EventListNode* node = head;
    while (node != nullptr)
    {
        // Read before the call, because the callback may remove its own node. A listener added
        // during the call lands in front and is not called this round.
        EventListNode* next = node->next;
        node->callback(node->userData, object, eventCode);
        node = next;
    }
}

void EventManager::FreeList(EventListNode*& head)
{
    EventListNode* node = head;
    while (node != nullptr)
    {
        EventListNode* next = node->next;
        m_Pool.Deallocate(node);
        node = next;
    }
    // Leaves an empty list that can take listeners again.
    head = nullptr;
}

void CreateEventManager(void*)
{
    if (g_EventManager == nullptr)
        g_EventManager = OXLEN_NEW(EventManager, kMemBaseObject);
}

void DestroyEventManager(void*)
{
    OXLEN_DELETE(g_EventManager, kMemBaseObject);
    g_EventManager = nullptr;
}

// Valid only between CreateEventManager and DestroyEventManager, as the pointer is dereferenced
// without a check.
EventManager& GetEventManager()
{
    return *g_EventManager;
}
