#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/physics/queries/ScriptRaycastHit.h"

#include <cstdint>

// The natives of OxlenEngine.Physics, Rigidbody, Collider, the box, sphere, mesh and capsule colliders, the
// hit record's texture coordinate and the character controller. Every component is required (but the texture
// coordinate's collider): a null or destroyed one raises System.NullReferenceException and nothing else
// happens. Enumerations (trigger interaction, force mode) pass as their numbers.
namespace physics_natives
{
// The physics manager's gravity; (0, 0, 0) without a manager.
void GetGravity(Vector3f* value);
// Every hit of the ray (its direction normalised) within the distance on the layers of the mask, triggers by
// the interaction (0 the physics settings, 1 never, 2 always), in the scene's order: a new RaycastHit array,
// each collider as its script object. A direction of length at most 1e-5 (or no manager) gives an empty
// array.
ScriptingArray* RaycastAll(const Vector3f* origin, const Vector3f* direction, float maxDistance,
                           int32_t layerMask, int32_t queryTriggerInteraction);
// The closest such hit into the record, its collider as its script object. The record's collider is cleared
// first; a direction of length at most 1e-5 is false.
bool Raycast(const Vector3f* origin, const Vector3f* direction, ScriptRaycastHit* hit, float maxDistance,
             int32_t layerMask, int32_t queryTriggerInteraction);

void GetVelocity(ScriptingObject* self, Vector3f* value);
// Components on frozen position axes are zeroed.
void SetVelocity(ScriptingObject* self, const Vector3f* value);
bool GetIsKinematic(ScriptingObject* self);
void AddForce(ScriptingObject* body, const Vector3f* force, int32_t mode);
void AddRelativeForce(ScriptingObject* body, const Vector3f* force, int32_t mode);
void AddTorque(ScriptingObject* body, const Vector3f* torque, int32_t mode);
void AddRelativeTorque(ScriptingObject* body, const Vector3f* torque, int32_t mode);

bool GetColliderEnabled(ScriptingObject* self);
void SetColliderEnabled(ScriptingObject* self, bool value);
// The body's script object; null for a static collider.
ScriptingObject* GetAttachedRigidbody(ScriptingObject* self);
bool GetIsTrigger(ScriptingObject* self);
void SetIsTrigger(ScriptingObject* self, bool value);
// In world space.
void GetColliderBounds(ScriptingObject* self, AABB* value);
// The ray against this collider's shape alone; on a hit the record's collider is the handle called with.
// The record's collider is cleared first.
bool ColliderRaycast(ScriptingObject* collider, const Ray* ray, ScriptRaycastHit* hit, float maxDistance);

void GetBoxCenter(ScriptingObject* self, Vector3f* value);
void SetBoxCenter(ScriptingObject* self, const Vector3f* value);
void GetBoxSize(ScriptingObject* self, Vector3f* value);
void SetBoxSize(ScriptingObject* self, const Vector3f* value);

void GetSphereCenter(ScriptingObject* self, Vector3f* value);
void SetSphereCenter(ScriptingObject* self, const Vector3f* value);
float GetSphereRadius(ScriptingObject* self);
void SetSphereRadius(ScriptingObject* self, float value);

// The mesh the collider's reference loads, as its script object; null for none.
ScriptingObject* GetMeshColliderSharedMesh(ScriptingObject* self);
// The mesh's instance id; 0 for a null mesh.
void SetMeshColliderSharedMesh(ScriptingObject* self, ScriptingObject* mesh);
bool GetMeshColliderConvex(ScriptingObject* self);
void SetMeshColliderConvex(ScriptingObject* self, bool value);

void GetCapsuleCenter(ScriptingObject* self, Vector3f* value);
void SetCapsuleCenter(ScriptingObject* self, const Vector3f* value);
float GetCapsuleRadius(ScriptingObject* self);
void SetCapsuleRadius(ScriptingObject* self, float value);
float GetCapsuleHeight(ScriptingObject* self);
void SetCapsuleHeight(ScriptingObject* self, float value);
int32_t GetCapsuleDirection(ScriptingObject* self);
void SetCapsuleDirection(ScriptingObject* self, int32_t value);

// The texture coordinate at a ray hit on a mesh collider: the hit triangle's corners' coordinates of the
// mesh's second channel (set 1, when the mesh has it) or first, weighted u for the second corner, v for the
// third and 1 - u - v for the first. (0, 0) for a null collider or one that is no mesh collider with a
// loaded mesh, a face the mesh does not have, or a mesh without the channel. The point is not used.
void CalculateRaycastTexCoord(Vector2f* output, ScriptingObject* collider, const Vector2f* barycentric,
                              const Vector3f* point, int32_t faceIndex, int32_t textureCoordinateSet);

// Moves the controller by the motion: its collision flags (1 sides, 2 above, 4 below), 0 without a kit
// controller.
int32_t CharacterControllerMove(ScriptingObject* controller, const Vector3f* motion);
bool GetCharacterControllerIsGrounded(ScriptingObject* self);
float GetCharacterControllerHeight(ScriptingObject* self);
void GetCharacterControllerCenter(ScriptingObject* self, Vector3f* value);
float GetCharacterControllerStepOffset(ScriptingObject* self);
} // namespace physics_natives
