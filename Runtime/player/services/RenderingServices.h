#pragma once
#include <cstdint>

// What the player asks of the rendering pipeline, installed by it when it starts (ServiceSlot); while none
// is installed the player skips these steps.
class RenderingServices
{
public:
    // The level-of-detail group manager's distance bias and finest level; nothing while that manager does
    // not exist.
    virtual void SetLODBias(float bias) = 0;
    virtual void SetMaximumLODLevel(int32_t level) = 0;
    // Flushes the pending renderer updates (bounds, transforms).
    virtual void UpdateAllRenderers() = 0;

protected:
    ~RenderingServices() = default;
};
