#include "Runtime/foundation/containers/FixedBlockPoolRegistry.h"

#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"

#include <vector>

namespace
{
using PoolList = std::vector<FixedBlockPool*, LabelledAllocator<FixedBlockPool*>>;

PoolList* g_Registry = nullptr;

void InitializeRegistryCallback(void*)
{
    InitializeFixedBlockPoolRegistry();
}
void CleanupRegistryCallback(void*)
{
    CleanupFixedBlockPoolRegistry();
}
// Kept beside the registry so that it is linked whenever the registry is.
StartupCallbackRegistration g_FixedBlockPoolRegistryCallbacks(&InitializeRegistryCallback,
                                                              &CleanupRegistryCallback, 0);
} // namespace

void InitializeFixedBlockPoolRegistry()
{
    if (g_Registry == nullptr)
        g_Registry = OXLEN_NEW(PoolList, kMemPoolAlloc, LabelledAllocator<FixedBlockPool*>(kMemPoolAlloc));
}

void CleanupFixedBlockPoolRegistry()
{
    if (g_Registry == nullptr)
        return;
    for (FixedBlockPool* pool : *g_Registry)
        OXLEN_DELETE(pool, kMemPoolAlloc);
    OXLEN_DELETE(g_Registry, kMemPoolAlloc);
    g_Registry = nullptr;
}

void RegisterFixedBlockPool(FixedBlockPool* pool)
{
    if (g_Registry == nullptr)
    {
        ErrorString("A block pool was registered while no pool registry exists; it was not registered");
        return;
    }
    g_Registry->push_back(pool);
}

int GetRegisteredFixedBlockPoolCount()
{
    return g_Registry == nullptr ? 0 : static_cast<int>(g_Registry->size());
}
