/*
 * Both searches walk the whole instance-ID map and keep the entries whose class derives from the
 * base, so their cost grows with the number of registered objects, not of matches.
 */
#include "Runtime/objects/registry/FindObjects.h"

#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <algorithm>

void FindObjectsOfClass(int32_t baseClassID, dynamic_array<Object*>& result, bool sortByInstanceID)
{
    for (const auto& [instanceID, object] : GetInstanceIDMap())
    {
        if (IsDerivedFrom(object->GetClassID(), baseClassID))
            result.push_back(object);
    }
    // Run-time IDs count down, so ascending order puts newer run-time objects first: -14 comes
    // before -12.
    if (sortByInstanceID)
        std::sort(result.begin(), result.end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

void FindAllDerivedObjectIDs(int32_t baseClassID, dynamic_array<int32_t>& result, bool sortByInstanceID)
{
    for (const auto& [instanceID, object] : GetInstanceIDMap())
    {
        if (IsDerivedFrom(object->GetClassID(), baseClassID))
            result.push_back(instanceID);
    }
    if (sortByInstanceID)
        std::sort(result.begin(), result.end());
}
