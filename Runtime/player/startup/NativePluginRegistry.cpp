/*
 * Keeps plugin records in a list and finds them by name through a map from name to list index.
 * Both containers are created on first use, and each change must keep the map's indexes in step
 * with the list.
 */
#include "Runtime/player/startup/NativePluginRegistry.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <map>
#include <string>

namespace
{
using PluginList = dynamic_array<NativePluginRecord>;
using PluginNames = std::map<std::string, size_t>;

PluginList* s_Plugins = nullptr;
PluginNames* s_PluginNames = nullptr;

PluginList& Plugins()
{
    if (s_Plugins == nullptr)
        s_Plugins = OXLEN_NEW(PluginList, kMemManager, kMemManager);
    return *s_Plugins;
}

PluginNames& Names()
{
    if (s_PluginNames == nullptr)
        s_PluginNames = OXLEN_NEW(PluginNames, kMemManager);
    return *s_PluginNames;
}

} // namespace

// Clearing both pointers makes the next use start with an empty registry.
void FreeNativePluginRegistry()
{
    OXLEN_DELETE(s_Plugins, kMemManager);
    s_Plugins = nullptr;
    OXLEN_DELETE(s_PluginNames, kMemManager);
    s_PluginNames = nullptr;
}

size_t NativePluginRegistry::GetPluginCount() const
{
    return Plugins().size();
}

const NativePluginRecord* NativePluginRegistry::GetPlugin(size_t index) const
{
    PluginList& plugins = Plugins();
    // The pointer leads into the list's own storage, so registering or unregistering a plugin can
    // invalidate it.
    return index < plugins.size() ? &plugins[index] : nullptr;
}

const NativePluginRecord* NativePluginRegistry::FindPlugin(const char* name) const
{
    PluginNames& names = Names();
    auto found = names.find(name);
    return found != names.end() ? GetPlugin(found->second) : nullptr;
}

void NativePluginRegistry::RegisterPlugin(const char* name, const NativePluginRecord& record)
{
    PluginNames& names = Names();
    // The first record under a name stays; a duplicate is ignored.
    if (names.count(name) != 0)
        return;
    // The size before the append is the index the new record will get.
    names[name] = Plugins().size();
    Plugins().push_back(record);
}

void NativePluginRegistry::UnregisterPlugin(const char* name)
{
    PluginNames& names = Names();
    auto found = names.find(name);
    if (found == names.end())
        return;
    const size_t index = found->second;
    names.erase(found);
    PluginList& plugins = Plugins();
    plugins.erase(plugins.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing moves later records down by one, so their indexes must follow: with indexes 0, 1 and
    // 2, removing 1 turns 2 into 1.
    for (auto& [pluginName, pluginIndex] : names)
        if (pluginIndex > index)
            --pluginIndex;
}

NativePluginRegistry& GetNativePluginRegistry()
{
    static NativePluginRegistry registry;
    return registry;
}
