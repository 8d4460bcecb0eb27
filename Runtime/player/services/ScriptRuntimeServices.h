#pragma once

// What the player asks of the script runtime, installed by the script runtime integration when the runtime
// starts (ServiceSlot); while none is installed the player skips these steps.
class ScriptRuntimeServices
{
public:
    // Lets the script runtime collect its garbage.
    virtual void CollectGarbage() = 0;

protected:
    ~ScriptRuntimeServices() = default;
};
