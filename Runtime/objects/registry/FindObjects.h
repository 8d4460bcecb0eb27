#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

// Searches over every registered object whose class derives from the base. Results are appended in the
// map's bucket order; with the sort flag the result array is then sorted by ascending instance ID. Main
// thread only: the map is walked without the registry lock.
void FindObjectsOfClass(int32_t baseClassID, dynamic_array<Object*>& result, bool sortByInstanceID);
void FindAllDerivedObjectIDs(int32_t baseClassID, dynamic_array<int32_t>& result, bool sortByInstanceID);
