#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

// Called with the instance ID of every object reference found.
using ReachableCallback = void (*)(int32_t instanceID, void* context);

// The unused-asset collection's view of serialization: the references an object holds (fixed rules for game
// objects and transforms, the reference-remap transfer for the rest). Installed by serialization at start-up.
class ObjectReferenceScanner
{
public:
    virtual ~ObjectReferenceScanner() = default;
    // Passes the instance ID of each object the object refers to, on the calling thread.
    virtual void VisitReferences(Object& object, ReachableCallback reachable, void* context) = 0;
};
