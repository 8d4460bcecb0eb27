/*
 * Runs 2D casts for scripts and hands the hits back in the engine's own record layout. Raycast
 * fills one record supplied by the caller, while RaycastAll collects into a temporary list and
 * copies it into a new script array. Both pass each hit through ToScriptHit, which swaps the
 * collider pointer.
 */
#include "artifacts/generated/common/runtime/Physics2DNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/queries/Physics2DQueries.h"

namespace physics2d_natives
{
namespace
{
// The hit as scripts hold it: the collider replaced by its script object.
RaycastHit2D ToScriptHit(const RaycastHit2D& hit)
{
    RaycastHit2D scriptHit = hit;
    // The field keeps its Component* type but now holds a script object, so a converted record
    // must not go back into engine code that follows the pointer.
    scriptHit.collider = reinterpret_cast<Component*>(GetOrCreateScriptingWrapper(hit.collider));
    return scriptHit;
}
} // namespace

int32_t Raycast(const Vector2f* origin, const Vector2f* direction, float distance, int32_t layerMask,
                float minDepth, float maxDepth, RaycastHit2D* hit)
{
    RaycastHit2D found;
    // The hit is taken into a local first, so the caller's record is written only on success.
    if (Physics2DRaycast(*origin, *direction, distance, layerMask, minDepth, maxDepth, &found, 1) != 1)
        return 0;
    *hit = ToScriptHit(found);
    return 1;
}

ScriptingArray* RaycastAll(const Vector2f* origin, const Vector2f* direction, float distance,
                           int32_t layerMask, float minDepth, float maxDepth)
{
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    Physics2DRaycastAll(*origin, *direction, distance, layerMask, minDepth, maxDepth, hits);
    constexpr int32_t kElementSize = sizeof(RaycastHit2D);
    // The element size must match the script record's, because whole engine records are assigned
    // straight into the array's storage.
    ScriptingArray* array = ScriptingArrayNew(GetScriptingManager().GetCommonClasses().raycastHit2D,
                                              kElementSize, static_cast<uint32_t>(hits.size()));
    for (size_t index = 0; index < hits.size(); ++index)
        *static_cast<RaycastHit2D*>(ScriptingArrayElementAddress(array, static_cast<int32_t>(index),
                                                                 kElementSize)) = ToScriptHit(hits[index]);
    return array;
}

ScriptingObject* GetAttachedRigidbody(ScriptingObject* collider)
{
    return GetOrCreateScriptingWrapper(ScriptingObjectToObject<Collider2D>(collider)->GetAttachedRigidbody());
}
} // namespace physics2d_natives
