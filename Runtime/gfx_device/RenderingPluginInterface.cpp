/*
 * Publishes a table of three plain functions through which plug-ins read the renderer value and
 * add or remove callbacks in the shared device event array.
 */
#include "Runtime/gfx_device/RenderingPluginInterface.h"

namespace
{
// The renderer value plug-ins receive.
constexpr int32_t kPluginRenderer = 4;

int32_t GetRenderer()
{
    return kPluginRenderer;
}

void RegisterDeviceEventCallback(GfxDeviceEventCallback callback)
{
    GetGlobalCallbacks().Register(kGfxDeviceEventCallbacks, callback);
}

void UnregisterDeviceEventCallback(GfxDeviceEventCallback callback)
{
    GetGlobalCallbacks().Unregister(kGfxDeviceEventCallbacks, callback);
}
} // namespace

RenderingPluginInterface& GetRenderingPluginInterface()
{
    // Static, so the address given to the registry stays valid after this function returns.
    static RenderingPluginInterface table{&GetRenderer, &RegisterDeviceEventCallback,
                                          &UnregisterDeviceEventCallback};
    return table;
}

void RegisterRenderingPluginInterface(void*)
{
    PluginInterfaces* interfaces = GetPluginInterfaces();
    // With no registry, or no register function in it, nothing is published and no error is
    // reported.
    if (interfaces != nullptr && interfaces->RegisterInterface != nullptr)
        interfaces->RegisterInterface(&kRenderingPluginInterfaceGUID, &GetRenderingPluginInterface());
}
