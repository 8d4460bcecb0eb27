#pragma once
#include <cstdint>

// What the player asks of the script runtime, installed by the script runtime integration when the runtime
// starts (ServiceSlot); while none is installed the player skips these steps.
class ScriptRuntimeServices
{
public:
    // Lets the script runtime collect its garbage.
    virtual void CollectGarbage() = 0;
    // Runs the finalisers the collections queued; the player loop calls it once a frame.
    virtual void RunPendingFinalizers() = 0;
    // Invokes "DoSendMouseEvents" of "SendMouseEvents" with the integer argument; nothing when the method
    // is missing.
    virtual void SendMouseEvents(int32_t argument) = 0;
    // Runs the networking assembly's per-frame static method of "NetworkIdentity"; nothing when the assembly
    // does not provide it.
    virtual void UpdateNetworkIdentities() = 0;

protected:
    ~ScriptRuntimeServices() = default;
};
