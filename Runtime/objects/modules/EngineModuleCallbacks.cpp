/*
 * Keeps the modules' functions in three fixed-size lists that live in one lazily created object.
 * Registering and unregistering both fetch that object through the same accessor and then touch
 * the three lists in turn. Its destructor takes the length of the creation list as the number of
 * modules left.
 */
#include "Runtime/objects/modules/EngineModuleCallbacks.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/RegisteredStaticHolder.h"
#include "Runtime/foundation/strings/Format.h"

namespace
{
// Neither created at registration nor during start-up: only when first asked for.
constexpr int32_t kCreateOnFirstUse = 2;

constinit RegisteredStaticHolder<EngineModuleCallbacks> g_EngineModuleCallbacks(kMemUtility);
StaticHolderRegistration<EngineModuleCallbacks> g_EngineModuleCallbacksRegistration(g_EngineModuleCallbacks,
                                                                                    "EngineModuleCallbacks",
                                                                                    "", kCreateOnFirstUse, 0);
size_t g_ModulesLeftAtShutDown = 0;
} // namespace

EngineModuleCallbacks::~EngineModuleCallbacks()
{
    // Copied to a namespace-level variable because the lists are gone after this destructor, while
    // EngineModulesLeftAtShutDown can still be asked.
    g_ModulesLeftAtShutDown = moduleCreation.Count();
    if (g_ModulesLeftAtShutDown != 0)
        ErrorString(Format("%zu engine modules are still registered at shut-down: their library did not stop",
                           g_ModulesLeftAtShutDown)
                        .c_str());
}

size_t EngineModulesLeftAtShutDown()
{
    return g_ModulesLeftAtShutDown;
}

void EngineModuleCallbackList::Register(EngineModuleCallback callback)
{
    if (m_Count == kCapacity)
    {
        ErrorString("Engine module callback list is full; the callback is not registered");
        return;
    }
    // Null is not filtered out here and Run calls each entry unchecked, so callers must pass a
    // real function.
    m_Callbacks[m_Count++] = callback;
}

void EngineModuleCallbackList::Unregister(EngineModuleCallback callback)
{
    // The search ends at the first match, so a function added twice needs two calls to leave the
    // list.
    for (size_t index = 0; index < m_Count; ++index)
    {
        if (m_Callbacks[index] != callback)
            continue;
        // Moves the later entries down one slot: removing B from A, B, C leaves A, C, and the
        // vacated last slot is cleared.
        for (size_t later = index + 1; later < m_Count; ++later)
            m_Callbacks[later - 1] = m_Callbacks[later];
        m_Callbacks[--m_Count] = nullptr;
        return;
    }
}

void EngineModuleCallbackList::Run() const
{
    for (size_t index = 0; index < m_Count; ++index)
        m_Callbacks[index]();
}

EngineModuleCallbacks* GetEngineModuleCallbacks()
{
    g_EngineModuleCallbacks.Create();
    return g_EngineModuleCallbacks.object;
}

void RegisterEngineModule(const EngineModule& module)
{
    EngineModuleCallbacks* modules = GetEngineModuleCallbacks();
    if (modules == nullptr)
        return;
    modules->beforeModuleCreation.Register(module.beforeCreation);
    modules->moduleCreation.Register(module.creation);
    modules->moduleDestruction.Register(module.destruction);
}

void UnregisterEngineModule(const EngineModule& module)
{
    // If the lists do not exist yet, this creates them empty and the removals below find nothing.
    EngineModuleCallbacks* modules = GetEngineModuleCallbacks();
    if (modules == nullptr)
        return;
    modules->beforeModuleCreation.Unregister(module.beforeCreation);
    modules->moduleCreation.Unregister(module.creation);
    modules->moduleDestruction.Unregister(module.destruction);
}
