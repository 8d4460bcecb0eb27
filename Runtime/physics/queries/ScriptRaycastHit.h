#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/physics/queries/RaycastHit.h"

#include <cstddef>

// The script side's ray hit record: the engine's record with the hit collider's script object (or null) in
// place of the collider.
struct ScriptRaycastHit
{
    Vector3f point;
    Vector3f normal;
    int32_t faceIndex = -1;
    float distance = 0.0f;
    Vector2f barycentric;
    ScriptingObject* collider = nullptr;
};
static_assert(sizeof(ScriptRaycastHit) == sizeof(RaycastHit));
static_assert(offsetof(ScriptRaycastHit, collider) == offsetof(RaycastHit, collider));

// The hit with its collider replaced by the collider's script object.
ScriptRaycastHit ToScriptRaycastHit(const RaycastHit& hit);
// A new script array of the script RaycastHit type holding the hits in list order, each collider replaced by
// its script object; an empty list gives an empty array.
ScriptingArray* RaycastHitListToScriptArray(const dynamic_array<RaycastHit>& hits);
