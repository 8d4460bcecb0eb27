/*
 * Gives a collider the shape of a mesh, convex or as triangles. Create ends the old shape,
 * ExtractMesh picks the mesh's shared cooked data or bakes a private copy for the current world
 * scale, and CreateMeshShape builds the geometry or queues a report of why it cannot. The flag
 * m_UsesSharedMesh describes the cooked data of the latest extraction, and Cleanup and
 * ScaleChanged rely on it to release private copies only. For that reason an old shape has to be
 * ended, or the flag saved, before the next extraction.
 */
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxShape.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/KitConversions.h"
#include "Runtime/physics/cooking/CollisionMeshCooking.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <cmath>

namespace
{
constexpr const char* kConcaveTriggerRefused = "Triggers on concave MeshColliders are not supported";
constexpr const char* kScaleRefused =
    "Setting scale failed, ignoring request. Please check all scaling axes are non-zero.";
constexpr const char* kNonKinematicBodyRefused =
    "Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported in Oxlen 5.\n"
    "If you want to use a non-convex mesh either make the Rigidbody kinematic or remove the Rigidbody "
    "component.";
constexpr const char* kConcaveTriggerShapeRefused =
    "Non-convex MeshCollider cannot be used as a trigger in Oxlen 5.\n"
    "If you want to use this mesh as a trigger you have to make the MeshCollider convex.";
// Off-diagonal elements of the world scale matrix up to this size still count as a per-axis scale.
constexpr float kShearTolerance = 0.01f;

// Ends the shape but leaves the mesh reference and the mesh in use as they were. The cast holds
// because the handler is registered for this class.
void HandleMeshDeleted(Component* component, int32_t, MessageData&)
{
    static_cast<MeshCollider*>(component)->Cleanup();
}

void InitializeMeshColliderClass()
{
    RegisterMessageCallback(MeshCollider::kClassID, Messages::OnDidModifyMeshDelete, &HandleMeshDeleted,
                            ClassID::Mesh);
}

physx::PxMeshScale KitMeshScale(const Vector3f& scale)
{
    return physx::PxMeshScale(ToPxVec3(scale), physx::PxQuat());
}
} // namespace

MeshCollider::MeshCollider(MemoryLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_MeshUser(this), m_PendingReport(this)
{
}

void MeshCollider::Reset()
{
    Super::Reset();
    GameObject* gameObject = GetGameObject();
    const auto* filter = gameObject != nullptr
                             ? static_cast<MeshFilter*>(gameObject->FindComponentExact(ClassID::MeshFilter))
                             : nullptr;
    // The mesh filter's mesh is only a default: a mesh already chosen is kept.
    if (filter != nullptr && m_Mesh.GetInstanceID() == 0)
    {
        m_Mesh.SetInstanceID(filter->GetSharedMesh());
        if (m_Mesh.GetInstanceID() != 0 && IsGameObjectActive())
            Create(nullptr);
    }
    m_Convex = false;
}

void MeshCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, so a live shape may still have the other geometry type;
    // going through the setter rebuilds it.
    if (m_Shape != nullptr && m_Convex != (m_Shape->getGeometryType() == physx::PxGeometryType::eCONVEXMESH))
        SetConvex(m_Convex);
    // Tested again because the rebuild above may have ended without a shape. If it did rebuild,
    // the mesh in use already matches and the setter returns at once.
    if (m_Shape != nullptr)
        SetSharedMesh(m_Mesh.GetInstanceID());
    Super::AwakeFromLoad(mode);
}

void MeshCollider::CleanupBeforeDestroy()
{
    Super::CleanupBeforeDestroy();
    // Both list nodes are members of this collider, so they must leave their lists before its
    // memory goes.
    m_MeshUser.Unlink();
    m_PendingReport.node.Unlink();
}

// The order of the calls is the stored layout: the convex flag, padding to the alignment, then the
// mesh reference.
template <typename TransferFunction> void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

OXLEN_DEFINE_TRANSFER(MeshCollider)

Mesh* MeshCollider::GetMesh() const
{
    return m_Mesh;
}

bool MeshCollider::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void MeshCollider::SetIsTrigger(bool trigger)
{
    // Only switching the trigger on can be refused; switching it off is accepted for either kind
    // of mesh.
    if (trigger && !m_Convex)
    {
        ErrorStringObject(kConcaveTriggerRefused, GetInstanceID());
        return;
    }
    Super::SetIsTrigger(trigger);
}

void MeshCollider::SetConvex(bool convex)
{
    if (!convex && GetIsTrigger())
    {
        ErrorStringObject(kConcaveTriggerRefused, GetInstanceID());
        return;
    }
    m_Convex = convex;
    if (IsGameObjectActive())
        Create(nullptr);
}

void MeshCollider::SetSharedMesh(int32_t meshInstanceID)
{
    if (meshInstanceID == m_MeshInUse)
        return;
    m_Mesh.SetInstanceID(meshInstanceID);
    if (IsGameObjectActive())
        Create(nullptr);
}

// Returns the cooked mesh and the scale the kit has to apply to it, or null for a missing or empty
// mesh, a zero scale axis or a failed bake.
PhysicsCollisionMesh* MeshCollider::ExtractMesh(Vector3f& scale)
{
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return nullptr;
    Matrix4x4f matrix;
    const auto kind = static_cast<uint32_t>(GetOwnTransform().GetWorldScaleMatrix(matrix));
    bool bake = false;
    if ((kind & static_cast<uint32_t>(TransformType::NonUniformScale)) != 0)
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
            {
                const float element = matrix.Get(row, column);
                // A per-axis kit scale cannot express shear, and a negative axis is baked as well.
                // Diagonal (2, 1, 1) with zeros elsewhere keeps the shared mesh, while an
                // off-diagonal 0.02 or a diagonal -1 forces a bake. The negated comparison makes
                // NaN count as shear too.
                if (row == column ? element < 0.0f : !(std::fabs(element) <= kShearTolerance))
                    bake = true;
            }
    if (bake)
    {
        m_UsesSharedMesh = false;
        // The baked vertices already contain the whole matrix, so the kit must not scale them
        // again.
        scale = Vector3f(1.0f, 1.0f, 1.0f);
        return CreatePhysXMeshFromMesh(*mesh, m_Convex, matrix, kind);
    }
    scale = Vector3f(matrix.Get(0, 0), matrix.Get(1, 1), matrix.Get(2, 2));
    // The kit takes no mesh scale with a zero axis.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        return nullptr;
    m_UsesSharedMesh = true;
    return m_Convex ? mesh->GetSharedConvexMesh() : mesh->GetSharedTriangleMesh();
}

void MeshCollider::Create(const Rigidbody* ignore)
{
    // The old shape has to end before ExtractMesh overwrites m_UsesSharedMesh, which Cleanup reads
    // to decide whether to release the mesh.
    if (m_Shape != nullptr)
        Cleanup();
    // Recorded even when no shape results, so setting the same mesh again does not repeat the
    // attempt.
    m_MeshInUse = m_Mesh.GetInstanceID();
    Vector3f scale;
    PhysicsCollisionMesh* cooked = ExtractMesh(scale);
    if (cooked == nullptr)
        return;
    GetMesh()->AddObjectUser(m_MeshUser);
    CreateMeshShape(cooked, ignore, scale);
    // A private copy no shape took would be lost.
    if (m_Shape == nullptr && !m_UsesSharedMesh)
        ReleasePrivateMesh(cooked);
}

void MeshCollider::CreateMeshShape(PhysicsCollisionMesh* cooked, const Rigidbody* ignore,
                                   const Vector3f& scale)
{
    // A report still waiting from an earlier attempt is withdrawn, so only the outcome of the
    // latest one can be reported.
    m_PendingReport.node.Unlink();
    if (m_Convex)
    {
        CreateWithGeometry(physx::PxConvexMeshGeometry(ToConvexMesh(cooked), KitMeshScale(scale)), ignore);
        return;
    }
    const Rigidbody* body = FindNewAttachedRigidbody(ignore);
    const char* message = nullptr;
    // The body is checked before the trigger flag, so a concave trigger on a non-kinematic body
    // reports the body. Either refusal leaves no shape, and Create then releases a private copy.
    if (body != nullptr && !body->GetIsKinematic())
        message = kNonKinematicBodyRefused;
    else if (GetIsTrigger())
        message = kConcaveTriggerShapeRefused;
    if (message == nullptr)
    {
        CreateWithGeometry(physx::PxTriangleMeshGeometry(ToTriangleMesh(cooked), KitMeshScale(scale)),
                           ignore);
        return;
    }
    m_PendingReport.text = message;
    if (PhysicsManager* manager = FindPhysicsManager())
        manager->AddPendingReport(m_PendingReport);
}

// Needs a live shape. It asks the shape itself, so the answer holds even after m_Convex has
// changed.
PhysicsCollisionMesh* MeshCollider::ShapeMesh() const
{
    physx::PxConvexMeshGeometry convex;
    if (m_Shape->getConvexMeshGeometry(convex))
        return ToCollisionMesh(convex.convexMesh);
    physx::PxTriangleMeshGeometry triangles;
    if (m_Shape->getTriangleMeshGeometry(triangles))
        return ToCollisionMesh(triangles.triangleMesh);
    return nullptr;
}

void MeshCollider::ReleasePrivateMesh(PhysicsCollisionMesh* mesh) const
{
    if (mesh == nullptr)
        return;
    if (m_Convex)
        ToConvexMesh(mesh)->release();
    else
        ToTriangleMesh(mesh)->release();
}

void MeshCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    // ExtractMesh may change the flag, so the old value is kept to know whether the replaced mesh
    // was private.
    const bool previousWasShared = m_UsesSharedMesh;
    PhysicsCollisionMesh* previous = ShapeMesh();
    Vector3f scale;
    PhysicsCollisionMesh* cooked = ExtractMesh(scale);
    if (cooked == nullptr)
    {
        // The shape keeps its old geometry, so the flag must describe that mesh again or a later
        // Cleanup would treat it wrongly.
        m_UsesSharedMesh = previousWasShared;
        WarningStringObject(kScaleRefused, GetInstanceID());
        return;
    }
    if (m_Convex)
        m_Shape->setGeometry(physx::PxConvexMeshGeometry(ToConvexMesh(cooked), KitMeshScale(scale)));
    else
        m_Shape->setGeometry(physx::PxTriangleMeshGeometry(ToTriangleMesh(cooked), KitMeshScale(scale)));
    // The replaced private copy has no other user.
    if (!previousWasShared && previous != cooked)
        ReleasePrivateMesh(previous);
}

void MeshCollider::Cleanup()
{
    // Done before the shape test, because a refused shape can still leave the mesh link and a
    // waiting report behind.
    m_MeshUser.Unlink();
    m_PendingReport.node.Unlink();
    if (m_Shape == nullptr)
        return;
    // Mesh and type are read while the shape exists. The type comes from the shape because
    // SetConvex changes m_Convex before the old shape ends here.
    PhysicsCollisionMesh* held = ShapeMesh();
    const bool convex = m_Shape->getGeometryType() == physx::PxGeometryType::eCONVEXMESH;
    Super::Cleanup();
    if (!m_UsesSharedMesh && held != nullptr)
    {
        if (convex)
            ToConvexMesh(held)->release();
        else
            ToTriangleMesh(held)->release();
    }
}

Matrix4x4f MeshCollider::CalculateShapeMatrix(const Transform& transform) const
{
    // Scale is left out because the geometry or the baked vertices already carry it.
    return PositionRotationMatrix(transform.GetPosition(), transform.GetRotation());
}

void MeshCollider::TransformChanged(uint32_t changeBits)
{
    Collider::TransformChanged(changeBits);
    if (m_Shape == nullptr)
    {
        // A shape that failed earlier gets another chance: a scale going from (0, 1, 1) to (1, 1,
        // 1) can now succeed. Create also places the shape, so nothing further is needed.
        if (IsGameObjectActive() && GetEnabled())
            Create(nullptr);
        return;
    }
    // New geometry comes first, so the mass update at the end sees the shape's new size.
    if ((changeBits & kScaleChanged) != 0)
        ScaleChanged();
    Rigidbody* body = GetRigidbody();
    if (body == nullptr)
    {
        UpdateStaticPose();
        return;
    }
    Matrix4x4f relative;
    // When the relative pose is not finite, the shape stays at its last place on the body.
    if (GetRelativeMatrix(*body->GetGameObject()->GetTransformComponent(), relative))
        ApplyLocalPose(*m_Shape, *m_Shape->getActor(), relative);
    // A collider on a child object can move relative to the body and shift its mass; one on the
    // body's own object matters only when its scale changes.
    if ((changeBits & kScaleChanged) != 0 || body->GetGameObject() != GetGameObject())
        UpdateRigidbodyMass();
}

void MeshCollider::UpdateStaticPose()
{
    const Transform& transform = GetOwnTransform();
    // The same pose as CalculateShapeMatrix gives, passed on without a detour through a matrix.
    SetStaticActorPose(
        physx::PxTransform(ToPxVec3(transform.GetPosition()), ToPxQuat(transform.GetRotation())));
}

void RegisterMeshColliderClass()
{
    RegisterClassOf<MeshCollider>(&InitializeMeshColliderClass);
}
