#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/objects/Object.h"

#include <cstddef>
#include <cstdint>

// The script-side engine object (OxlenEngine.Object): the native object's instance ID, then its address
// (zero when the handle is not bound or the native object is gone). The script API registers its class
// over this layout.
struct ScriptingEngineObject : ScriptingObject
{
    int32_t instanceID;
    Object* cachedPtr;
};

// The header's virtual table pointer makes the type non-standard-layout; g++ lays it out as it does
// standard-layout types, which these checks hold it to.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ScriptingEngineObject, instanceID) == 16);
static_assert(offsetof(ScriptingEngineObject, cachedPtr) == 24);
#pragma GCC diagnostic pop
