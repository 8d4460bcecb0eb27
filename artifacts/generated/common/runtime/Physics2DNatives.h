#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/player/loop/Physics2DInterface.h"

#include <cstdint>

// The natives of OxlenEngine.Physics2D and OxlenEngine.Collider2D. A script hit record has the engine's 2D
// hit layout with the collider's script object in the last field.
namespace physics2d_natives
{
// The nearest hit of the 2D cast (Physics2DRaycast with a buffer of one) written into the record, its
// collider as its script object; the record is left as it was without a hit. The number of hits (0 or 1).
int32_t Raycast(const Vector2f* origin, const Vector2f* direction, float distance, int32_t layerMask,
                float minDepth, float maxDepth, RaycastHit2D* hit);
// Every hit of the same cast in order: a new RaycastHit2D array, empty without hits.
ScriptingArray* RaycastAll(const Vector2f* origin, const Vector2f* direction, float distance,
                           int32_t layerMask, float minDepth, float maxDepth);
// The script object of the 2D body the collider's fixtures are on, or null; a null or destroyed collider
// raises System.NullReferenceException.
ScriptingObject* GetAttachedRigidbody(ScriptingObject* collider);
} // namespace physics2d_natives
