#pragma once
#include <cstdint>

// What the player asks of the app shell and the platform layer, installed by the shell at launch
// (ServiceSlot); while none is installed the player skips these steps.
class AppShellServices
{
public:
    // The target frame rate changed: the shell retimes its display link.
    virtual void SetDisplayLinkFrameRate(int32_t frameRate) = 0;
    // Delivers the application events the shell flagged since the last frame.
    virtual void ProcessPendingPlatformEvents() = 0;
    // Delivers the queued native-plugin messages to their game objects.
    virtual void DeliverNativePluginMessages() = 0;

protected:
    ~AppShellServices() = default;
};
