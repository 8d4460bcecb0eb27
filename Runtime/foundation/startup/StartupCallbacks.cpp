/*
 * Collects pairs of initialise and clean-up functions in one global table of fixed capacity, then
 * runs them by ascending order number at start-up and backwards at shut-down. Registering only
 * appends; the sorting waits for start-up. Shut-down walks the same array from its end, so it
 * mirrors the start-up order only because that sort was left in place.
 */
#include "Runtime/foundation/startup/StartupCallbacks.h"

#include "Runtime/foundation/logging/Logging.h"

#include <cstdlib>

namespace
{
// Constant-initialised, so that registrations from any translation unit's static initialisation find it
// ready whatever the order of initialisation.
constinit StartupCallbackTable g_StartupCallbacks;
} // namespace

// The table fills an entry of its own from these arguments and keeps no pointer to this object.
StartupCallbackRegistration::StartupCallbackRegistration(StartupCallbackFunction initializeFunction,
                                                         StartupCallbackFunction cleanupFunction,
                                                         int32_t orderNumber, void* data)
    : order(orderNumber), userData(data), initialize(initializeFunction), cleanup(cleanupFunction)
{
    RegisterStartupCallbacks(initializeFunction, cleanupFunction, orderNumber, data);
}

void StartupCallbackTable::Register(StartupCallbackFunction initialize, StartupCallbackFunction cleanup,
                                    int32_t order, void* userData)
{
    if (m_Count >= kCapacity)
    {
        ErrorString("Too many start-up callbacks registered: the table holds 350 entries");
        std::abort();
    }
    StartupCallbackRegistration& entry = m_Entries[m_Count++];
    entry.order = order;
    entry.userData = userData;
    entry.initialize = initialize;
    entry.cleanup = cleanup;
    entry.done = false;
}

void StartupCallbackTable::RunStartup()
{
    // Insertion sort: stable and without allocation; the table is small.
    for (int32_t i = 1; i < m_Count; ++i)
    {
        StartupCallbackRegistration entry = m_Entries[i];
        int32_t j = i;
        // The strict comparison keeps equal orders in registration sequence: orders 0 (a), -1, 0
        // (b) become -1, 0 (a), 0 (b).
        for (; j > 0 && m_Entries[j - 1].order > entry.order; --j)
            m_Entries[j] = m_Entries[j - 1];
        m_Entries[j] = entry;
    }

    // The count is read again on each pass, so an entry registered by a running callback is still
    // reached, after those already present whatever its order.
    for (int32_t i = 0; i < m_Count; ++i)
    {
        StartupCallbackRegistration& entry = m_Entries[i];
        if (entry.initialize == nullptr || entry.done)
            continue;
        // Set before the call, so that another run skips this entry.
        entry.done = true;
        entry.initialize(entry.userData);
    }
}

void StartupCallbackTable::RunShutdown()
{
    for (int32_t i = m_Count - 1; i >= 0; --i)
    {
        // Clean-up ignores the done flag, so it also runs for entries registered without an
        // initialise function.
        if (m_Entries[i].cleanup != nullptr)
            m_Entries[i].cleanup(m_Entries[i].userData);
    }
}

StartupCallbackTable& GetStartupCallbackTable()
{
    return g_StartupCallbacks;
}

void RegisterStartupCallbacks(StartupCallbackFunction initialize, StartupCallbackFunction cleanup,
                              int32_t order, void* userData)
{
    g_StartupCallbacks.Register(initialize, cleanup, order, userData);
}

void RunStartupCallbacks()
{
    g_StartupCallbacks.RunStartup();
}

void RunShutdownCallbacks()
{
    g_StartupCallbacks.RunShutdown();
}
