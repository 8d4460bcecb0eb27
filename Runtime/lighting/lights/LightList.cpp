/*
 * Keeps the lights in a circular doubly linked list threaded through the lights themselves, with
 * m_Head as a sentinel that is not a light. The list never owns its elements; its destructor only
 * unlinks them.
 */
#include "Runtime/lighting/lights/LightList.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/lighting/lights/Light.h"

namespace
{
LightList* s_LightList = nullptr;

// The element must be linked. The sentinel guarantees both neighbours, so no end needs a special
// case.
void Unlink(LightListElement& element)
{
    element.previous->next = element.next;
    element.next->previous = element.previous;
    element.previous = nullptr;
    element.next = nullptr;
}
} // namespace

LightList::LightList()
{
    m_Head.previous = &m_Head;
    m_Head.next = &m_Head;
}

LightList::~LightList()
{
    while (m_Head.next != &m_Head)
        Unlink(*m_Head.next);
}

void LightList::Create()
{
    if (s_LightList == nullptr)
        s_LightList = OXLEN_NEW(LightList, kMemRenderer);
}

void LightList::Destroy()
{
    OXLEN_DELETE(s_LightList, kMemRenderer);
    s_LightList = nullptr;
}

void LightList::Add(Light& light)
{
    LightListElement& element = light;
    // Adding a linked light moves it to the end and leaves the count unchanged.
    if (element.IsLinked())
    {
        Unlink(element);
        --m_Count;
    }
    element.previous = m_Head.previous;
    element.next = &m_Head;
    m_Head.previous->next = &element;
    m_Head.previous = &element;
    ++m_Count;
}

void LightList::Remove(Light& light)
{
    LightListElement& element = light;
    if (!element.IsLinked())
        return;
    Unlink(element);
    --m_Count;
}

Light& LightList::Iterator::operator*() const
{
    // Must not be applied at the end position, where the element is the sentinel.
    return static_cast<Light&>(*const_cast<LightListElement*>(m_Element));
}

LightList* GetLightList()
{
    return s_LightList;
}
