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
    // The unused-asset collection's rule for a script behaviour (114): marks its script and, while a walk
    // runs, reports every engine object reachable from its script instance and from the script objects of
    // its running coroutines.
    virtual void ReportBehaviourReferences(Object& behaviour, ReachableCallback reachable, void* context) = 0;
    // Runs the script destruction callbacks of a script behaviour about to be unloaded.
    virtual void RunDestructionCallbacks(Object& behaviour) = 0;
};
