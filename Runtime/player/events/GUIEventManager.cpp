/*
 * Keeps one global event queue, created and destroyed explicitly, and filters what enters it.
 * Events are copied in at the back and copied out from the front.
 */
#include "Runtime/player/events/GUIEventManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
GUIEventManager* g_GUIEventManager = nullptr;
} // namespace

GUIEventManager::GUIEventManager() : m_Events(kMemInput) {}

void GUIEventManager::QueueEvent(const InputEvent& event)
{
    if (event.type == kEmptyEventType || event.type == kUnqueuedEventType)
        return;
    m_Events.push_back(event);
}

bool GUIEventManager::PopEvent(InputEvent& event)
{
    if (m_Events.empty())
        return false;
    // Copied before the pop, which destroys the stored element.
    event = m_Events[0];
    m_Events.pop_front();
    return true;
}

void GUIEventManager::RemoveEventAt(size_t index)
{
    if (index < m_Events.size())
        m_Events.erase(index);
}

void GUIEventManager::Clear()
{
    m_Events.clear();
}

GUIEventManager& GetGUIEventManager()
{
    // Valid only between create and destroy, as the pointer is not checked.
    return *g_GUIEventManager;
}

void CreateGUIEventManager(void*)
{
    // A repeated create keeps the existing queue and its events.
    if (g_GUIEventManager == nullptr)
        g_GUIEventManager = OXLEN_NEW(GUIEventManager, kMemInput);
}

void DestroyGUIEventManager(void*)
{
    OXLEN_DELETE(g_GUIEventManager, kMemInput);
    g_GUIEventManager = nullptr;
}
