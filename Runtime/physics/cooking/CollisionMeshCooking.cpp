/*
 * Turns a mesh, or bytes cooked earlier, into a PhysX collision mesh. Cooking extracts the mesh
 * data, moves the vertices if asked, and lets the PhysX cooker write into a MemoryStream, from
 * which the physics object then creates the mesh. The convex flag must stay the same from cooking
 * through creation to any later cast, because the opaque result does not tell which kind it is. A
 * step that fails ends the path with false or null.
 */
#include "Runtime/physics/cooking/CollisionMeshCooking.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/physics/cooking/CollisionMeshCookData.h"
#include "Runtime/physics/cooking/MemoryStream.h"
#include "Runtime/physics/manager/PhysicsStartup.h"

#include <limits>

namespace
{
constexpr uint16_t kCookHullVertexLimit = 256;
constexpr float kCookConvexEdgeThreshold = 0.001f;
} // namespace

bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t transformFlags,
              MemoryStream& stream)
{
    physx::PxCooking* cooking = GetPhysXCooking();
    CollisionMeshCookData data;
    // Extraction comes first in the test, so its errors are reported even when there is no cooker.
    if (!ExtractCollisionMeshData(mesh, data) || cooking == nullptr)
        return false;
    // With flags 0 the matrix is not read at all.
    if (transformFlags != 0)
        for (Vector3f& vertex : data.vertices)
            vertex = matrix.MultiplyPoint3(vertex);
    if (convex)
    {
        // The hull is computed from the points alone; the indices play no part. Both descriptors
        // merely point into data, which must stay alive until the cooker returns.
        physx::PxConvexMeshDesc desc;
        desc.points.count = static_cast<uint32_t>(data.vertices.size());
        desc.points.stride = sizeof(Vector3f);
        desc.points.data = data.vertices.data();
        desc.flags = physx::PxConvexFlag::eCOMPUTE_CONVEX;
        desc.vertexLimit = kCookHullVertexLimit;
        return cooking->cookConvexMesh(desc, stream);
    }
    physx::PxTriangleMeshDesc desc;
    desc.points.count = static_cast<uint32_t>(data.vertices.size());
    desc.points.stride = sizeof(Vector3f);
    desc.points.data = data.vertices.data();
    // Twelve indices make 4 triangles, set 6 bytes apart.
    desc.triangles.count = static_cast<uint32_t>(data.indices.size() / 3);
    desc.triangles.stride = 3 * sizeof(uint16_t);
    desc.triangles.data = data.indices.data();
    // Mirroring reverses the winding of every triangle, and the flag turns the normals back. The
    // bit is tested on its own: flags 5 mirror just as 4 does, while 1 only moves the vertices.
    const bool mirrors = (transformFlags & kCookMirrors) != 0;
    desc.flags = static_cast<uint16_t>(physx::PxMeshFlag::e16_BIT_INDICES |
                                       (mirrors ? physx::PxMeshFlag::eFLIPNORMALS : 0));
    desc.convexEdgeThreshold = kCookConvexEdgeThreshold;
    return cooking->cookTriangleMesh(desc, stream);
}

PhysicsCollisionMesh* CreatePhysXMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix,
                                              uint32_t transformFlags)
{
    physx::PxPhysics* physics = GetPhysXPhysics();
    if (physics == nullptr)
        return nullptr;
    // A null pointer with size 0 makes the stream own a buffer that grows as the cooker writes.
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, convex, matrix, transformFlags, stream))
        return nullptr;
    if (convex)
        return ToCollisionMesh(physics->createConvexMesh(stream));
    return ToCollisionMesh(physics->createTriangleMesh(stream));
}

PhysicsCollisionMesh* CreatePhysXMeshFromCookedData(bool convex, const void* bytes, size_t byteCount)
{
    physx::PxPhysics* physics = GetPhysXPhysics();
    // The stream counts in 32 bits, so a larger size is refused instead of being cut short. Null
    // bytes must be stopped here as well, since the stream would take a null pointer as a request
    // for its own buffer.
    if (physics == nullptr || bytes == nullptr || byteCount == 0 ||
        byteCount > std::numeric_limits<uint32_t>::max())
        return nullptr;
    MemoryStream stream(bytes, static_cast<uint32_t>(byteCount));
    if (convex)
        return ToCollisionMesh(physics->createConvexMesh(stream));
    return ToCollisionMesh(physics->createTriangleMesh(stream));
}
