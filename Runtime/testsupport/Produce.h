#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/objects/classes/ProduceObject.h"

#include <cstdint>

// A new object of the engine class T, made as the engine makes objects (ProduceObject): a fresh instance ID
// unless one is given, never registered by the call itself.
template <typename T> T* Produce(int32_t instanceID = 0, ObjectCreationMode mode = kCreateObjectDefault)
{
    return static_cast<T*>(ProduceObject(T::kClassID, instanceID, kMemBaseObject, mode));
}
