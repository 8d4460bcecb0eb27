#pragma once
#include <cstddef>
#include <cstdint>

// One native plug-in: its render-event callback (taking the event number) and the callback that sets an
// AudioEffectDefinition** (passed as void*) to its array of audio effect definition pointers and answers
// their count.
struct NativePluginRecord
{
    void (*renderEvent)(int32_t eventID);
    int32_t (*audioEffectDefinitions)(void* definitions);
};

// The native plug-ins of the player. This platform loads none, so the list stays empty: the graphics
// device's plug-in events and the audio manager's plug-in query find no plug-in. The list and its name map
// are made on first use and freed by the player's stop (FreeNativePluginRegistry).
class NativePluginRegistry
{
public:
    size_t GetPluginCount() const;
    const NativePluginRecord* GetPlugin(size_t index) const;
    // The plug-in registered under the name, or null.
    const NativePluginRecord* FindPlugin(const char* name) const;
    // Adds a plug-in under its name (a name already registered keeps its first record); removes one by name.
    void RegisterPlugin(const char* name, const NativePluginRecord& record);
    void UnregisterPlugin(const char* name);
};

NativePluginRegistry& GetNativePluginRegistry();
void FreeNativePluginRegistry();
