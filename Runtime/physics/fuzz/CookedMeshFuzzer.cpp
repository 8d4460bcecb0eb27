// Arbitrary bytes read as cooked collision data, through a memory stream over them, as a convex mesh and as a
// triangle mesh (the first byte picks which comes first). A mesh that is made is then used the way shapes use
// it: its world bounds under a scale, a ray cast through it from every side, and an overlap with a sphere.
// Malformed data must give no mesh, never a read outside the bytes.
#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Runtime/physics/cooking/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
class PlainAllocator : public physx::PxAllocatorCallback
{
public:
    void* allocate(size_t size, const char*, const char*, int) override
    {
        return std::aligned_alloc(16, (size + 15) & ~size_t(15));
    }
    void deallocate(void* pointer) override { std::free(pointer); }
};

// The kit's refusals are the expected outcome; they are not looked at.
class SilentErrors : public physx::PxErrorCallback
{
public:
    void reportError(physx::PxErrorCode::Enum, const char*, const char*, int) override {}
};

physx::PxPhysics& Physics()
{
    static PlainAllocator allocator;
    static SilentErrors errors;
    static physx::PxFoundation* foundation =
        physx::PxCreateFoundation(physx::PX_PHYSICS_VERSION, allocator, errors);
    static physx::PxPhysics* physics =
        physx::PxCreatePhysics(physx::PX_PHYSICS_VERSION, *foundation, physx::PxTolerancesScale());
    return *physics;
}

void UseGeometry(const physx::PxGeometry& geometry)
{
    const physx::PxTransform pose(physx::PxVec3(0.5f, -1.0f, 2.0f));
    physx::PxGeometryQuery::getWorldBounds(geometry, pose, 1.0f);
    const physx::PxVec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const physx::PxVec3& direction : directions)
    {
        physx::PxRaycastHit hit;
        physx::PxGeometryQuery::raycast(
            pose.p - direction * 100.0f, direction, geometry, pose, 1000.0f,
            physx::PxHitFlag::eDEFAULT | physx::PxHitFlag::eUV | physx::PxHitFlag::eMESH_BOTH_SIDES, 1, &hit);
    }
    physx::PxGeometryQuery::overlap(physx::PxSphereGeometry(0.75f), pose, geometry, pose);
}

void ReadAs(bool convex, const uint8_t* data, size_t size)
{
    MemoryStream stream(data, static_cast<uint32_t>(size));
    const physx::PxMeshScale scale(physx::PxVec3(2.0f, 0.5f, -1.0f), physx::PxQuat());
    if (convex)
    {
        if (physx::PxConvexMesh* mesh = Physics().createConvexMesh(stream))
        {
            UseGeometry(physx::PxConvexMeshGeometry(mesh, scale));
            mesh->release();
        }
    }
    else if (physx::PxTriangleMesh* mesh = Physics().createTriangleMesh(stream))
    {
        UseGeometry(physx::PxTriangleMeshGeometry(mesh, scale));
        mesh->release();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool convexFirst = (data[0] & 1) != 0;
    // The bytes after the first, copied so that a read past them is caught.
    const std::vector<uint8_t> bytes(data + 1, data + size);
    ReadAs(convexFirst, bytes.data(), bytes.size());
    ReadAs(!convexFirst, bytes.data(), bytes.size());
    return 0;
}
