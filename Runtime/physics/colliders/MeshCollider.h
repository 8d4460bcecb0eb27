#pragma once
#include "Runtime/meshes/mesh/MeshUsers.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/manager/PendingPhysicsReport.h"
#include "Runtime/player/loop/PhysicsModule.h"

class Mesh;

// A collider whose shape is a mesh: its convex hull (convex) or its triangles. The shape uses the mesh's own
// shared collision mesh under a per-axis mesh scale when the world scale is one (the diagonal of the world
// scale matrix), and a private copy cooked with the scale baked in when it is not: a non-uniform scale with
// an off-diagonal element above 0.01 (a rotation under a non-uniform parent) or a negative axis. The copy
// lives exactly as long as the shape that uses it.
//
// The triangles can neither be a trigger nor sit on a non-kinematic rigid body: such a collider has no shape
// and leaves its message with the physics manager, reported at the next fixed step. While it has a shape the
// collider is one of its mesh's object users, whose "OnDidModifyMeshDelete" ends the shape.
//
// Stored form (version 2), after the collider part: "m_Convex", alignment, "m_Mesh".
class MeshCollider : public Collider
{
    OXLEN_CLASS(MeshCollider, Collider)

public:
    MeshCollider(MemoryLabel label, ObjectCreationMode mode);

    // The mesh of the game object's mesh filter when no mesh is set (a shape is made when that changed it
    // on an active game object); not convex.
    void Reset() override;
    // A live shape follows the stored convex flag and mesh, then the collider's common step.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CleanupBeforeDestroy() override;

    OXLEN_DECLARE_TRANSFER

    // A trigger must be convex: otherwise "Triggers on concave MeshColliders are not supported" and
    // nothing changes.
    void SetIsTrigger(bool trigger) override;
    void Create(const Rigidbody* ignore) override;
    // The live shape takes the mesh of the current scale; when there is none, a warning and the shape keeps
    // its geometry. A private copy the new geometry replaces is released.
    void ScaleChanged() override;
    // Leaves the mesh's users and the pending report; a private copy is released with the shape.
    void Cleanup() override;
    // The transform's world position and rotation.
    Matrix4x4f CalculateShapeMatrix(const Transform& transform) const override;
    // Without a shape, an enabled collider on an active game object tries to make it again.
    void TransformChanged(uint32_t changeBits) override;
    void UpdateStaticPose() override;

    int32_t GetSharedMesh() const { return m_Mesh.GetInstanceID(); }
    Mesh* GetMesh() const;
    // A mesh other than the one in use is stored and, on an active game object, the shape made anew.
    void SetSharedMesh(int32_t meshInstanceID);
    bool GetConvex() const { return m_Convex; }
    // Not convex is refused for a trigger (the trigger message); otherwise stored and, on an active game
    // object, the shape made anew.
    void SetConvex(bool convex);
    // Whether the shape uses the mesh's shared collision mesh (else a private copy).
    bool UsesSharedMesh() const { return m_UsesSharedMesh; }
    // The report waiting for the next fixed step, when the mesh could not be used as configured.
    const PendingPhysicsReport& GetPendingReport() const { return m_PendingReport; }

private:
    // The cooked mesh for the current scale, and the mesh scale the shape puts on it; null for no usable
    // mesh, a zero axis or a failed cook.
    PhysicsCollisionMesh* ExtractMesh(Vector3f& scale);
    void CreateMeshShape(PhysicsCollisionMesh* cooked, const Rigidbody* ignore, const Vector3f& scale);
    // The cooked mesh the live shape's geometry uses.
    PhysicsCollisionMesh* ShapeMesh() const;
    void ReleasePrivateMesh(PhysicsCollisionMesh* mesh) const;
    bool IsGameObjectActive() const;

    bool m_Convex = false;
    PPtr<Mesh> m_Mesh;
    int32_t m_MeshInUse = 0;
    MeshObjectUser m_MeshUser;
    PendingPhysicsReport m_PendingReport;
    bool m_UsesSharedMesh = false;
};

void RegisterMeshColliderClass();
