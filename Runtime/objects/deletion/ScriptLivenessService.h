#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/deletion/ObjectReferenceScanner.h"

// The script runtime's part of the unused-asset collection. Installed by the script runtime integration.
class ScriptLivenessService
{
public:
    virtual ~ScriptLivenessService() = default;
    // Starts the liveness walk: every engine object referenced from script objects is reported, on the
    // calling thread and before this returns.
    virtual void BeginLivenessWalk(ReachableCallback reachable, void* context) = 0;
    virtual void FinishLivenessWalk() = 0;
    // Runs the script destruction callbacks of a script behaviour about to be unloaded.
    virtual void RunDestructionCallbacks(Object& behaviour) = 0;
};
