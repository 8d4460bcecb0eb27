#pragma once

// What the player asks of materials and shaders, installed by that subsystem when it starts (ServiceSlot);
// while none is installed the player skips these steps.
class ShaderServices
{
public:
    // The shader system's end-of-frame step.
    virtual void EndOfFrame() = 0;

protected:
    ~ShaderServices() = default;
};
