/*
 * Keeps a map from 128-bit identifiers to interface pointers and gives plugins a table of two
 * functions that read and extend it. The start-up callback creates the map and fills the table;
 * the shut-down callback frees the map. Both table functions test the shared map pointer first, so
 * a call outside that span is turned away.
 */
#include "Runtime/foundation/plugins/PluginInterfaceRegistry.h"

#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"

#include <map>
#include <utility>

namespace
{
using RegistryEntry = std::pair<const InterfaceGUID, void*>;
using Registry = std::map<InterfaceGUID, void*, std::less<InterfaceGUID>, LabelledAllocator<RegistryEntry>>;

Registry* g_Registry = nullptr;
PluginInterfaces g_PluginInterfaces = {};

void* GetInterfaceFromRegistry(const InterfaceGUID* guid)
{
    if (g_Registry == nullptr || guid == nullptr)
        return nullptr;
    // A pointer registered as null reads the same as an absent identifier.
    auto found = g_Registry->find(*guid);
    return found == g_Registry->end() ? nullptr : found->second;
}

void RegisterInterfaceInRegistry(const InterfaceGUID* guid, void* pointer)
{
    if (g_Registry == nullptr)
    {
        ErrorString("A plugin interface was registered while no plugin interface registry exists");
        return;
    }
    if (guid == nullptr)
        return;
    // A duplicate is dropped without a message: A, then B under one identifier, still finds A.
    g_Registry->try_emplace(*guid, pointer);
}

void InitializeRegistryCallback(void*)
{
    InitializePluginInterfaceRegistry();
}
void CleanupRegistryCallback(void*)
{
    CleanupPluginInterfaceRegistry();
}
// Before the order-0 callbacks, so that their modules can publish interfaces. Kept beside the registry so
// that it is linked whenever the registry is.
StartupCallbackRegistration g_PluginInterfaceRegistryCallbacks(&InitializeRegistryCallback,
                                                               &CleanupRegistryCallback, -1);
} // namespace

bool operator<(const InterfaceGUID& a, const InterfaceGUID& b)
{
    // The high halves decide unless equal: {1, 9} sorts before {2, 0}.
    if (a.high != b.high)
        return a.high < b.high;
    return a.low < b.low;
}

PluginInterfaces* GetPluginInterfaces()
{
    return &g_PluginInterfaces;
}

void InitializePluginInterfaceRegistry()
{
    // A repeated call keeps the existing map with its registrations.
    if (g_Registry == nullptr)
        g_Registry = OXLEN_NEW(Registry, kMemPermanent, LabelledAllocator<RegistryEntry>(kMemPermanent));
    g_PluginInterfaces.GetInterface = &GetInterfaceFromRegistry;
    g_PluginInterfaces.RegisterInterface = &RegisterInterfaceInRegistry;
}

void CleanupPluginInterfaceRegistry()
{
    OXLEN_DELETE(g_Registry, kMemPermanent);
    // The table keeps its function pointers, so this null is what stops later calls.
    g_Registry = nullptr;
}

bool IsPluginInterfaceRegistryInitialized()
{
    return g_Registry != nullptr;
}
