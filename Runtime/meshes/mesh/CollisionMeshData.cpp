/*
 * Keeps at most one triangle and one convex collision mesh, made on first request and handed back
 * to the physics module. The getters, and Prebuild through them, fill an empty slot with Build;
 * CreateFromBakedData fills the same slots from bytes, after which a getter returns that mesh
 * instead of building. The module is looked up again on each call that needs it.
 */
#include "Runtime/meshes/mesh/CollisionMeshData.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PhysicsModule.h"

namespace
{
constexpr int kUsageTriangleMesh = 4;
constexpr int kUsageConvexMesh = 2;
} // namespace

void CollisionMeshData::Clear()
{
    m_TriangleMesh = nullptr;
    m_ConvexMesh = nullptr;
    m_Dirty = false;
}

void CollisionMeshData::Release()
{
    IPhysics* physics = GetPhysicsModule();
    // The pointers stay set here, so a later call can still release the meshes once a module is
    // present.
    if (physics == nullptr)
        return;
    if (m_TriangleMesh != nullptr)
        physics->ReleaseTriangleMesh(m_TriangleMesh);
    if (m_ConvexMesh != nullptr)
        physics->ReleaseConvexMesh(m_ConvexMesh);
    // Nulling lets Release run twice, as it does when both Mesh::CleanupBeforeDestroy and the
    // destructor call it.
    m_TriangleMesh = nullptr;
    m_ConvexMesh = nullptr;
}

void CollisionMeshData::MarkDirty()
{
    // With neither mesh built nothing can be stale, since the first request reads the geometry as
    // it is then.
    if (HasCollisionMesh())
        m_Dirty = true;
}

PhysicsCollisionMesh* CollisionMeshData::GetTriangleMesh(Mesh& mesh)
{
    // A failed build leaves null in the slot, so the next request tries again.
    if (m_TriangleMesh == nullptr)
        m_TriangleMesh = Build(mesh, false);
    return m_TriangleMesh;
}

PhysicsCollisionMesh* CollisionMeshData::GetConvexMesh(Mesh& mesh)
{
    if (m_ConvexMesh == nullptr)
        m_ConvexMesh = Build(mesh, true);
    return m_ConvexMesh;
}

void CollisionMeshData::CreateFromBakedData(bool convex, const void* bytes, size_t byteCount)
{
    IPhysics* physics = GetPhysicsModule();
    if (physics == nullptr || byteCount == 0)
        return;
    PhysicsCollisionMesh* made = physics->CreateMeshFromBakedData(convex, bytes, byteCount);
    // A reference to the slot, so the release and the assignment below act on the same member.
    PhysicsCollisionMesh*& held = convex ? m_ConvexMesh : m_TriangleMesh;
    if (held != nullptr)
    {
        if (convex)
            physics->ReleaseConvexMesh(held);
        else
            physics->ReleaseTriangleMesh(held);
    }
    held = made;
}

void CollisionMeshData::Prebuild(Mesh& mesh, int usageFlags)
{
    // The flags are independent bits: 6 builds both meshes, 4 only the triangle one.
    if ((usageFlags & kUsageTriangleMesh) != 0)
        GetTriangleMesh(mesh);
    if ((usageFlags & kUsageConvexMesh) != 0)
        GetConvexMesh(mesh);
}

PhysicsCollisionMesh* CollisionMeshData::Build(Mesh& mesh, bool convex)
{
    IPhysics* physics = GetPhysicsModule();
    if (physics == nullptr)
        return nullptr;
    Matrix4x4f identity;
    identity.SetIdentity();
    return physics->CreateMeshFromMesh(mesh, convex, identity, 0);
}
