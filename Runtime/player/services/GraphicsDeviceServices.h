#pragma once

// What the player asks of the graphics device, installed by it when it is created (ServiceSlot); while none
// is installed no graphics device exists and the player skips these steps.
class GraphicsDeviceServices
{
public:
    // Forgets the render state the device believes is set, so that the next draw sets it all again.
    virtual void InvalidateState() = 0;

protected:
    ~GraphicsDeviceServices() = default;
};
