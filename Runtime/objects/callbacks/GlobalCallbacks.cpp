/*
 * Keeps each event's functions packed at the front of a fixed array, with null in the slots from
 * the count on, and hands out the one static set that holds these arrays.
 */
#include "Runtime/objects/callbacks/GlobalCallbacks.h"

#include "Runtime/foundation/logging/Logging.h"

bool CallbackArray::Register(StoredFunction function)
{
    // Tested before the write, since the last valid slot is 31. Duplicates are accepted: a
    // function registered twice holds two slots, runs twice per event and needs two Unregister
    // calls.
    if (m_Count == kMaxCallback)
    {
        ErrorString("Callback registration failed. Increase kMaxCallback.");
        return false;
    }
    m_Slots[m_Count++] = function;
    return true;
}

bool CallbackArray::Unregister(StoredFunction function)
{
    for (uint32_t slot = 0; slot < m_Count; ++slot)
    {
        if (m_Slots[slot] != function)
            continue;
        // Closes the gap without changing the order: removing B from A, B, C moves C to slot 1,
        // then slot 2 is cleared and the count becomes 2.
        for (uint32_t later = slot + 1; later < m_Count; ++later)
            m_Slots[later - 1] = m_Slots[later];
        m_Slots[--m_Count] = nullptr;
        return true;
    }
    ErrorString("Callback unregistration failed. The function is not registered.");
    return false;
}

namespace
{
// Constant-initialised: every array is empty before any code runs.
constinit GlobalCallbackSet g_GlobalCallbacks;
} // namespace

GlobalCallbackSet& GetGlobalCallbacks()
{
    return g_GlobalCallbacks;
}
