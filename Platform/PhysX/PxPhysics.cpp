/*
 * Creates the kit's objects and runs the table that hands out material handles. Each creation call
 * checks its input first, reports and returns null on a refusal, and otherwise builds the object
 * through kit::Create. Materials alone are recorded here: a slot in m_Materials per handle, a
 * stack of freed handles and a count of those in use, which change together in createMaterial and
 * materialEnded. The table's size equals the materials in use plus the free handles.
 */
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Platform/PhysX/internal/CookedMeshFormat.h"
#include "Platform/PhysX/internal/KitServices.h"

#include <algorithm>

namespace physx
{
namespace
{
// Material handles are 16 bits wide, with the last value kept for "none".
constexpr PxU32 kMaximumMaterials = 0xffff;
} // namespace

PxPhysics* PxCreatePhysics(PxU32 version, PxFoundation& foundation, const PxTolerancesScale& scale, bool,
                           PxProfileZoneManager*)
{
    // The version must match exactly; it is tested before the scale, so a call wrong in both
    // reports the version.
    if (version != PX_PHYSICS_VERSION)
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "Wrong version: physics version is 0x%08x, tried to create 0x%08x", PX_PHYSICS_VERSION,
                  version);
        return nullptr;
    }
    if (!scale.isValid())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxCreatePhysics: the tolerances scale is not valid.");
        return nullptr;
    }
    return kit::Create<PxPhysics>("PxPhysics", foundation, scale);
}

bool PxInitExtensions(PxPhysics&)
{
    return true;
}

void PxCloseExtensions() {}

PxPhysics::~PxPhysics()
{
    // Materials still in the table end with the physics object. They are destroyed directly, since
    // materialEnded would write to the table and the free list during the walk.
    for (PxMaterial* material : m_Materials)
        kit::Destroy(material);
}

void PxPhysics::release()
{
    // The object destroys itself, so the caller's pointer is dead after this call.
    kit::Destroy(this);
}

PxScene* PxPhysics::createScene(const PxSceneDesc& description)
{
    if (!description.isValid())
    {
        PX_REPORT(
            PxErrorCode::eINVALID_PARAMETER,
            "PxPhysics::createScene: the scene descriptor needs a filter shader, a CPU dispatcher and a "
            "finite gravity.");
        return nullptr;
    }
    return kit::Create<PxScene>("PxScene", *this, description);
}

PxMaterial* PxPhysics::createMaterial(PxReal staticFriction, PxReal dynamicFriction, PxReal restitution)
{
    // At most 65535 materials give handles 0 to 65534, so 0xffff is never handed out and the cast
    // to PxU16 below loses nothing.
    if (m_MaterialsInUse >= kMaximumMaterials)
    {
        PX_REPORT(PxErrorCode::eINTERNAL_ERROR, "PxPhysics::createMaterial: limit of 64K materials reached.");
        return nullptr;
    }
    const bool reuse = !m_FreeHandles.empty();
    // The handle freed last is reused first; with none free, the table's size is the next handle.
    // With handles 0, 1 and 2 given out and 1 freed, the next material gets 1 and the table keeps
    // its three slots.
    const auto handle = static_cast<PxU16>(reuse ? m_FreeHandles.back() : m_Materials.size());
    PxMaterial* material =
        kit::Create<PxMaterial>("PxMaterial", *this, handle, staticFriction, dynamicFriction, restitution);
    // The handle is only peeked at until here, so a failed creation leaves the table, free list
    // and count as they were.
    if (material == nullptr)
        return nullptr;
    if (reuse)
    {
        m_FreeHandles.pop_back();
        m_Materials[handle] = material;
    }
    else
        m_Materials.push_back(material);
    ++m_MaterialsInUse;
    return material;
}

void PxPhysics::materialEnded(PxMaterial& material)
{
    // The handle is read from the material, so the table work must come before the destruction.
    m_Materials[material.getHandle()] = nullptr;
    m_FreeHandles.push_back(material.getHandle());
    --m_MaterialsInUse;
    kit::Destroy(&material);
}

PxU32 PxPhysics::getNbMaterials() const
{
    return m_MaterialsInUse;
}

PxU32 PxPhysics::getMaterials(PxMaterial** userBuffer, PxU32 bufferSize, PxU32 startIndex) const
{
    // startIndex counts materials in use, not handles. With slots {A, null, B, C}, startIndex 1
    // and room for one, A is skipped, the null is not counted, B is written and the walk stops at
    // C, answering 1.
    PxU32 seen = 0;
    PxU32 written = 0;
    for (PxMaterial* material : m_Materials)
    {
        if (material == nullptr)
            continue;
        if (seen++ < startIndex)
            continue;
        if (written == bufferSize)
            break;
        userBuffer[written++] = material;
    }
    return written;
}

PxRigidStatic* PxPhysics::createRigidStatic(const PxTransform& pose)
{
    if (!pose.isSane())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxPhysics::createRigidStatic: invalid transform.");
        return nullptr;
    }
    // isSane lets a length up to about 1% off pass, so the rotation is normalised before the actor
    // stores it.
    return kit::Create<PxRigidStatic>("PxRigidStatic", pose.getNormalized());
}

PxRigidDynamic* PxPhysics::createRigidDynamic(const PxTransform& pose)
{
    if (!pose.isSane())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxPhysics::createRigidDynamic: invalid transform.");
        return nullptr;
    }
    return kit::Create<PxRigidDynamic>("PxRigidDynamic", pose.getNormalized());
}
PxConvexMesh* PxPhysics::createConvexMesh(PxInputStream& stream)
{
    kit::CookedMesh cooked;
    // The flag asks for convex data; createTriangleMesh passes false and also hands on the remap
    // table, which is not used here.
    if (!kit::ReadCookedMesh(stream, true, cooked))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxPhysics::createConvexMesh: the data is no cooked convex mesh.");
        return nullptr;
    }
    return kit::Create<PxConvexMesh>("PxConvexMesh", std::move(cooked.vertices), std::move(cooked.triangles));
}

PxTriangleMesh* PxPhysics::createTriangleMesh(PxInputStream& stream)
{
    kit::CookedMesh cooked;
    if (!kit::ReadCookedMesh(stream, false, cooked))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxPhysics::createTriangleMesh: the data is no cooked triangle mesh.");
        return nullptr;
    }
    return kit::Create<PxTriangleMesh>("PxTriangleMesh", std::move(cooked.vertices),
                                       std::move(cooked.triangles), std::move(cooked.remap));
}
} // namespace physx
