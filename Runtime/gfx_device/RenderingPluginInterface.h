#pragma once
#include "Runtime/foundation/plugins/PluginInterfaceRegistry.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"

#include <cstdint>

// A rendering plug-in's device event callback, with the event.
using GfxDeviceEventCallback = void (*)(int32_t eventType);

// The device event callbacks registered by rendering plug-ins (at most kMaxCallback).
inline constexpr GlobalCallbackArray<int32_t> kGfxDeviceEventCallbacks{35};

// The interface the device publishes to rendering plug-ins under kRenderingPluginInterfaceGUID.
struct RenderingPluginInterface
{
    int32_t (*GetRenderer)();
    void (*RegisterDeviceEventCallback)(GfxDeviceEventCallback callback);
    void (*UnregisterDeviceEventCallback)(GfxDeviceEventCallback callback);
};

inline constexpr InterfaceGUID kRenderingPluginInterfaceGUID{0x7cba0a9ca4ddb544ull, 0x8c5ad4926eb17b11ull};

RenderingPluginInterface& GetRenderingPluginInterface();
// Start-up callback: registers the interface with the plug-in interface registry.
void RegisterRenderingPluginInterface(void* userData);
