#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

// Called with the instance ID of every object reference found.
using ReachableCallback = void (*)(int32_t instanceID, void* context);

// The unused-asset collection's view of serialization: the references an object holds (its reference-remap
// transfer) and whether the collection also scans script memory. Installed by serialization at start-up.
class ObjectReferenceScanner
{
public:
    virtual ~ObjectReferenceScanner() = default;
    // Passes the instance ID of each object the object refers to, on the calling thread.
    virtual void VisitReferences(Object& object, ReachableCallback reachable, void* context) = 0;
    virtual bool ScansScriptMemory() = 0;
};
