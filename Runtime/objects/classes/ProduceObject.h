#pragma once
#include "Runtime/objects/Object.h"

#include <cstdint>

// Makes an object of the class with its factory. With instance ID 0 the object gets the next run-time
// ID and is registered (under the registry lock, except in mode 2 where the caller holds it). With a
// given ID the object takes it and is registered in mode 0 (locked) and mode 2 (unlocked), not in mode 1.
// Null for a class without record or factory, for an abstract class, and when no run-time ID is left.
Object* ProduceObject(int32_t classID, int32_t instanceID, MemoryLabel label, ObjectCreationMode mode);
