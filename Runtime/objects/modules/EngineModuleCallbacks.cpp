#include "Runtime/objects/modules/EngineModuleCallbacks.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/RegisteredStaticHolder.h"

namespace
{
// Neither created at registration nor during start-up: only when first asked for.
constexpr int32_t kCreateOnFirstUse = 2;

constinit RegisteredStaticHolder<EngineModuleCallbacks> g_EngineModuleCallbacks(kMemUtility);
StaticHolderRegistration<EngineModuleCallbacks> g_EngineModuleCallbacksRegistration(g_EngineModuleCallbacks,
                                                                                    "EngineModuleCallbacks",
                                                                                    "", kCreateOnFirstUse, 0);
} // namespace

void EngineModuleCallbackList::Register(EngineModuleCallback callback)
{
    if (m_Count == kCapacity)
    {
        ErrorString("Engine module callback list is full; the callback is not registered");
        return;
    }
    m_Callbacks[m_Count++] = callback;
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
