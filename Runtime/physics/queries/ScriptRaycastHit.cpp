/*
 * Turns engine ray hits into the script side's records, one hit at a time or as a whole list,
 * where the array is sized first and each element is then written in place through its address.
 */
#include "Runtime/physics/queries/ScriptRaycastHit.h"

#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/Component.h"

ScriptRaycastHit ToScriptRaycastHit(const RaycastHit& hit)
{
    ScriptRaycastHit converted;
    converted.point = hit.point;
    converted.normal = hit.normal;
    converted.faceIndex = hit.faceIndex;
    converted.distance = hit.distance;
    converted.barycentric = hit.barycentric;
    // The one field that is not a plain copy: the engine's pointer gives way to the script object.
    converted.collider = GetOrCreateScriptingWrapper(hit.collider);
    return converted;
}

ScriptingArray* RaycastHitListToScriptArray(const dynamic_array<RaycastHit>& hits)
{
    constexpr int32_t kElementSize = sizeof(ScriptRaycastHit);
    ScriptingArray* array = ScriptingArrayNew(GetScriptingManager().GetCommonClasses().raycastHit,
                                              kElementSize, static_cast<uint32_t>(hits.size()));
    for (size_t index = 0; index < hits.size(); ++index)
        *static_cast<ScriptRaycastHit*>(ScriptingArrayElementAddress(
            array, static_cast<int32_t>(index), kElementSize)) = ToScriptRaycastHit(hits[index]);
    return array;
}
