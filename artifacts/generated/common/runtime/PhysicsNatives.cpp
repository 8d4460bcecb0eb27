/*
 * Gives scripts access to 3D casts, rigidbodies, colliders and the character controller. Most
 * natives convert the handle and forward one call, with vectors and bounds passed through pointers
 * and plain numbers by value. The scene-wide casts look up the physics manager each time and treat
 * a missing manager or a direction too short to use as no hit. CalculateRaycastTexCoord does its
 * own work, turning a hit's face index and barycentric coordinates into a texture coordinate read
 * from the collider's mesh.
 */
#include "artifacts/generated/common/runtime/PhysicsNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/vertex/ShaderChannels.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/CharacterController.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"

#include <cstring>

namespace physics_natives
{
namespace
{
// Compared with the length itself, not its square: a direction of (0.000001, 0, 0) is refused,
// while (0.001, 0, 0) is accepted.
constexpr float kShortestCastDirection = 1e-5f;

// The unit ray of a cast; false when the direction is too short to give one.
bool UnitRay(const Vector3f& origin, const Vector3f& direction, Ray& ray)
{
    const float length = Magnitude(direction);
    // Written as a negated "greater than" so that a NaN length is refused too; "length <= limit"
    // would be false for NaN and let it through.
    if (!(length > kShortestCastDirection))
        return false;
    // Dividing by the length keeps the direction's size from affecting the cast: (0, 0, 2) and (0,
    // 0, 0.5) both become (0, 0, 1). The ray is assigned only on this path, so callers must not
    // use it after a false result.
    ray = Ray(origin, direction / length);
    return true;
}

ScriptingArray* EmptyHitArray()
{
    // Zero elements rather than null, so a script can loop over the result of a cast that could
    // not run just as over one that found nothing.
    return ScriptingArrayNew(GetScriptingManager().GetCommonClasses().raycastHit, sizeof(ScriptRaycastHit),
                             0);
}
} // namespace

void GetGravity(Vector3f* value)
{
    // Without a manager the script reads zero gravity, and the output is written in either case.
    const PhysicsManager* manager = FindPhysicsManager();
    *value = manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, 0.0f, 0.0f);
}

ScriptingArray* RaycastAll(const Vector3f* origin, const Vector3f* direction, float maxDistance,
                           int32_t layerMask, int32_t queryTriggerInteraction)
{
    Ray ray;
    PhysicsManager* manager = FindPhysicsManager();
    // The order matters: the manager is tested first, and ray holds a usable value only once
    // UnitRay has returned true.
    if (manager == nullptr || !UnitRay(*origin, *direction, ray))
        return EmptyHitArray();
    // The cast keeps the mask's bits, so a script's -1 arrives as 0xFFFFFFFF with every layer bit
    // set.
    return RaycastHitListToScriptArray(
        manager->RaycastAll(ray, static_cast<uint32_t>(layerMask), queryTriggerInteraction, maxDistance));
}

bool Raycast(const Vector3f* origin, const Vector3f* direction, ScriptRaycastHit* hit, float maxDistance,
             int32_t layerMask, int32_t queryTriggerInteraction)
{
    // Cleared ahead of the early returns, so a failed cast leaves a null collider in the record.
    // The other fields keep what they held, so only the collider or the result tells a hit from a
    // miss.
    hit->collider = nullptr;
    Ray ray;
    PhysicsManager* manager = FindPhysicsManager();
    if (manager == nullptr || !UnitRay(*origin, *direction, ray))
        return false;
    RaycastHit found;
    if (!manager->Raycast(ray, found, static_cast<uint32_t>(layerMask), queryTriggerInteraction, maxDistance))
        return false;
    *hit = ToScriptRaycastHit(found);
    return true;
}

void GetVelocity(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToObject<Rigidbody>(self)->GetVelocity();
}

void SetVelocity(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToObject<Rigidbody>(self)->SetVelocity(*value);
}

bool GetIsKinematic(ScriptingObject* self)
{
    return ScriptingObjectToObject<Rigidbody>(self)->GetIsKinematic();
}

// The mode number is passed on unchanged, here and in the three force and torque natives that
// follow; its meaning is left to the body.
void AddForce(ScriptingObject* body, const Vector3f* force, int32_t mode)
{
    ScriptingObjectToObject<Rigidbody>(body)->AddForce(*force, mode);
}

void AddRelativeForce(ScriptingObject* body, const Vector3f* force, int32_t mode)
{
    ScriptingObjectToObject<Rigidbody>(body)->AddRelativeForce(*force, mode);
}

void AddTorque(ScriptingObject* body, const Vector3f* torque, int32_t mode)
{
    ScriptingObjectToObject<Rigidbody>(body)->AddTorque(*torque, mode);
}

void AddRelativeTorque(ScriptingObject* body, const Vector3f* torque, int32_t mode)
{
    ScriptingObjectToObject<Rigidbody>(body)->AddRelativeTorque(*torque, mode);
}

bool GetColliderEnabled(ScriptingObject* self)
{
    return ScriptingObjectToObject<Collider>(self)->GetEnabled();
}

void SetColliderEnabled(ScriptingObject* self, bool value)
{
    ScriptingObjectToObject<Collider>(self)->SetEnabled(value);
}

ScriptingObject* GetAttachedRigidbody(ScriptingObject* self)
{
    return GetOrCreateScriptingWrapper(ScriptingObjectToObject<Collider>(self)->GetRigidbody());
}

bool GetIsTrigger(ScriptingObject* self)
{
    return ScriptingObjectToObject<Collider>(self)->GetIsTrigger();
}

void SetIsTrigger(ScriptingObject* self, bool value)
{
    ScriptingObjectToObject<Collider>(self)->SetIsTrigger(value);
}

void GetColliderBounds(ScriptingObject* self, AABB* value)
{
    *value = ScriptingObjectToObject<Collider>(self)->GetBounds();
}

bool ColliderRaycast(ScriptingObject* collider, const Ray* ray, ScriptRaycastHit* hit, float maxDistance)
{
    // Converted before the record is touched, so a null or destroyed collider raises with the
    // caller's record still unchanged.
    Collider* target = ScriptingObjectToObject<Collider>(collider);
    hit->collider = nullptr;
    RaycastHit found;
    // Tests this one collider without going through the physics manager. The ray's direction is
    // used as the caller gives it, as UnitRay is not applied here.
    if (!target->Raycast(ray->origin, ray->direction, found, maxDistance))
        return false;
    *hit = ToScriptRaycastHit(found);
    // Must follow the assignment above, which overwrites the whole record. The script gets back
    // the very handle it passed in.
    hit->collider = collider;
    return true;
}

// The handle has to belong to a BoxCollider. The sphere, mesh and capsule natives below are tied
// to their own collider types in the same way.
void GetBoxCenter(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToObject<BoxCollider>(self)->GetCenter();
}

void SetBoxCenter(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToObject<BoxCollider>(self)->SetCenter(*value);
}

void GetBoxSize(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToObject<BoxCollider>(self)->GetSize();
}

void SetBoxSize(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToObject<BoxCollider>(self)->SetSize(*value);
}

void GetSphereCenter(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToObject<SphereCollider>(self)->GetCenter();
}

void SetSphereCenter(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToObject<SphereCollider>(self)->SetCenter(*value);
}

float GetSphereRadius(ScriptingObject* self)
{
    return ScriptingObjectToObject<SphereCollider>(self)->GetRadius();
}

void SetSphereRadius(ScriptingObject* self, float value)
{
    ScriptingObjectToObject<SphereCollider>(self)->SetRadius(value);
}

ScriptingObject* GetMeshColliderSharedMesh(ScriptingObject* self)
{
    Mesh* mesh = ScriptingObjectToObject<MeshCollider>(self)->GetMesh();
    // A collider without a mesh answers null without asking for a wrapper.
    return mesh != nullptr ? GetOrCreateScriptingWrapper(mesh) : nullptr;
}

void SetMeshColliderSharedMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    auto* collider = ScriptingObjectToObject<MeshCollider>(self);
    // The collider receives the mesh's instance ID, not a pointer, and 0 stands for no mesh, so
    // passing null takes the mesh away.
    collider->SetSharedMesh(mesh != nullptr ? ScriptingObjectGetInstanceID(mesh) : 0);
}

bool GetMeshColliderConvex(ScriptingObject* self)
{
    return ScriptingObjectToObject<MeshCollider>(self)->GetConvex();
}

void SetMeshColliderConvex(ScriptingObject* self, bool value)
{
    ScriptingObjectToObject<MeshCollider>(self)->SetConvex(value);
}

void GetCapsuleCenter(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToObject<CapsuleCollider>(self)->GetCenter();
}

void SetCapsuleCenter(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToObject<CapsuleCollider>(self)->SetCenter(*value);
}

float GetCapsuleRadius(ScriptingObject* self)
{
    return ScriptingObjectToObject<CapsuleCollider>(self)->GetRadius();
}

void SetCapsuleRadius(ScriptingObject* self, float value)
{
    ScriptingObjectToObject<CapsuleCollider>(self)->SetRadius(value);
}

float GetCapsuleHeight(ScriptingObject* self)
{
    return ScriptingObjectToObject<CapsuleCollider>(self)->GetHeight();
}

void SetCapsuleHeight(ScriptingObject* self, float value)
{
    ScriptingObjectToObject<CapsuleCollider>(self)->SetHeight(value);
}

int32_t GetCapsuleDirection(ScriptingObject* self)
{
    // The direction is exchanged as a plain number; neither this getter nor the setter below maps
    // or limits it.
    return ScriptingObjectToObject<CapsuleCollider>(self)->GetDirection();
}

void SetCapsuleDirection(ScriptingObject* self, int32_t value)
{
    ScriptingObjectToObject<CapsuleCollider>(self)->SetDirection(value);
}

// Blends the texture coordinates of the hit triangle's three corners. The output is zeroed first
// and written again only at the very end, so each early return leaves (0, 0) and never a
// half-computed value.
void CalculateRaycastTexCoord(Vector2f* output, ScriptingObject* collider, const Vector2f* barycentric,
                              const Vector3f*, int32_t faceIndex, int32_t textureCoordinateSet)
{
    *output = Vector2f(0.0f, 0.0f);
    // The cached pointer and the dynamic cast let a null handle or another kind of collider end in
    // (0, 0) instead of an exception.
    const auto* meshCollider = DynamicCast<MeshCollider>(ScriptingObjectGetCachedPtr(collider));
    const Mesh* mesh = meshCollider != nullptr ? meshCollider->GetMesh() : nullptr;
    uint32_t corners[3];
    // A face for which the mesh gives no triangle ends here. The index is passed as unsigned, so
    // -1 reaches GetTriangle as 4294967295.
    if (mesh == nullptr || !mesh->GetTriangle(static_cast<uint32_t>(faceIndex), corners))
        return;
    // The second set is used only when it is asked for and the mesh has it as two floats.
    // Otherwise the first set is read, also for a set number such as 2.
    const bool second =
        textureCoordinateSet == 1 &&
        mesh->GetChannelBegin<const Vector2f>(kShaderChannelTexCoord1, kChannelFormatFloat, 2).pointer !=
            nullptr;
    // Viewed as bytes because the stride is added to the pointer as a byte count: with a stride of
    // 32, vertex 5 starts at byte 160.
    const MeshChannelView<const uint8_t> channel = mesh->GetChannelBegin<const uint8_t>(
        second ? kShaderChannelTexCoord1 : kShaderChannelTexCoord0, kChannelFormatFloat, 2);
    if (channel.pointer == nullptr)
        return;
    Vector2f uv[3];
    for (int corner = 0; corner < 3; ++corner)
    {
        // Indices past the vertices would read past the channel.
        if (corners[corner] >= mesh->GetVertexCount())
            return;
        // Widening to size_t before multiplying keeps a large index times the stride from wrapping
        // at 32 bits where size_t is 64 bits wide. Copying the bytes avoids any demand on the
        // address's alignment.
        std::memcpy(&uv[corner], channel.pointer + size_t(corners[corner]) * channel.stride,
                    sizeof(Vector2f));
    }
    // The x weight belongs to corner 1, y to corner 2, and the remainder to corner 0. With x 0.25
    // and y 0.5 the remainder is 0.25, so corners (0, 0), (1, 0) and (0, 1) blend to (0.25, 0.5).
    // Changing this pairing would shift the result to the wrong place in the triangle.
    const float u = barycentric->x, v = barycentric->y;
    const float w = 1.0f - u - v;
    *output = Vector2f(uv[1].x * u + uv[2].x * v + uv[0].x * w, uv[1].y * u + uv[2].y * v + uv[0].y * w);
}

int32_t CharacterControllerMove(ScriptingObject* controller, const Vector3f* motion)
{
    // The number Move returns goes back to the script unchanged.
    return ScriptingObjectToObject<CharacterController>(controller)->Move(*motion);
}

bool GetCharacterControllerIsGrounded(ScriptingObject* self)
{
    return ScriptingObjectToObject<CharacterController>(self)->IsGrounded();
}

float GetCharacterControllerHeight(ScriptingObject* self)
{
    return ScriptingObjectToObject<CharacterController>(self)->GetHeight();
}

void GetCharacterControllerCenter(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToObject<CharacterController>(self)->GetCenter();
}

float GetCharacterControllerStepOffset(ScriptingObject* self)
{
    return ScriptingObjectToObject<CharacterController>(self)->GetStepOffset();
}
} // namespace physics_natives
