/*
 * Keeps a shape's geometry, its Bullet collision shape and its references on material and mesh in
 * step with one another. Setters check their input first and leave the shape untouched when they
 * refuse it. Accepted changes are stored, then passed on in two ways: the actor is told through
 * shapeChanged or shapeMoved, and pairs learn of filtering and contact offset changes through
 * counters. A replaced Bullet shape goes to the actor instead of being deleted here, as long as
 * there is an actor.
 */
#include "Platform/PhysX/PxShape.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxRigidActor.h"
#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/BulletTags.h"
#include "Platform/PhysX/internal/KitServices.h"

#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxTriangleMesh.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace physx
{
namespace
{
// A shape holds a reference on the cooked mesh its geometry uses.
void AcquireMeshOf(const PxGeometryHolder& geometry)
{
    // The other geometry types use no cooked mesh, so nothing is counted for them.
    if (geometry.getType() == PxGeometryType::eCONVEXMESH)
        geometry.convexMesh().convexMesh->acquireReference();
    else if (geometry.getType() == PxGeometryType::eTRIANGLEMESH)
        geometry.triangleMesh().triangleMesh->acquireReference();
}

// Must cover the same types as AcquireMeshOf, or a mesh would leak or be released too early.
void ReleaseMeshOf(const PxGeometryHolder& geometry)
{
    if (geometry.getType() == PxGeometryType::eCONVEXMESH)
        geometry.convexMesh().convexMesh->release();
    else if (geometry.getType() == PxGeometryType::eTRIANGLEMESH)
        geometry.triangleMesh().triangleMesh->release();
}
} // namespace

PxShape::PxShape(PxRigidActor& actor, const PxGeometry& geometry, PxMaterial& material, PxShapeFlags flags,
                 btCollisionShape* bulletShape)
    : m_Id(kit::NextObjectId()), m_Actor(&actor), m_Geometry(geometry), m_Material(&material), m_Flags(flags),
      m_BulletShape(bulletShape)
{
    // Both references are given back in the destructor. The Bullet shape becomes the PxShape's own
    // as well, and must not be null.
    m_Material->acquireReference();
    AcquireMeshOf(m_Geometry);
    // The pointer leads from a Bullet shape back to its PxShape, and the tag marks what kind of
    // object the pointer refers to.
    m_BulletShape->setUserPointer(this);
    m_BulletShape->setUserIndex(kit::kShapeTag);
}

PxShape::~PxShape()
{
    m_Material->releaseReference();
    ReleaseMeshOf(m_Geometry);
    // Null after takeBulletShape, in which case the delete does nothing and the new holder frees
    // the shape.
    delete m_BulletShape;
}

btCollisionShape* PxShape::takeBulletShape()
{
    btCollisionShape* shape = m_BulletShape;
    // The Bullet shape may outlive this object, so its way back is cut before it is handed over.
    shape->setUserPointer(nullptr);
    shape->setUserIndex(-1);
    m_BulletShape = nullptr;
    return shape;
}

void PxShape::release()
{
    // The shape may no longer exist once detachShape returns. Without an actor the call does
    // nothing.
    if (m_Actor != nullptr)
        m_Actor->detachShape(*this);
}

bool PxShape::isBodyPart() const
{
    // The trigger test is not redundant: setFlags refuses both flags together, but the constructor
    // stores its flags unchecked.
    return m_Actor != nullptr && m_Actor->getType() == PxActorType::eRIGID_DYNAMIC &&
           m_Flags.isSet(PxShapeFlag::eSIMULATION_SHAPE) && !m_Flags.isSet(PxShapeFlag::eTRIGGER_SHAPE);
}

PxTransform PxShape::worldPose() const
{
    return m_Actor != nullptr ? m_Actor->getGlobalPose() * m_LocalPose : m_LocalPose;
}

void PxShape::setGeometry(const PxGeometry& geometry)
{
    // The type is fixed for the shape's life; only sizes, or the mesh used, can change.
    if (geometry.getType() != m_Geometry.getType() || !IsValidGeometry(geometry))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxShape::setGeometry: Invalid geometry, or of another type than the shape's.");
        return;
    }
    btCollisionShape* replacement = kit::CreateBulletShape(geometry);
    replacement->setUserPointer(this);
    replacement->setUserIndex(kit::kShapeTag);
    // Retired, not deleted, because the body's compound shape may still refer to it until it is
    // rebuilt.
    btCollisionShape* retired = m_BulletShape;
    m_BulletShape = replacement;
    const PxGeometryHolder previous = m_Geometry;
    m_Geometry.storeAny(geometry);
    // Acquired before the old one is released: when both geometries use the same mesh and this
    // shape holds the last reference, the count goes 1, 2, 1 and never reaches 0.
    AcquireMeshOf(m_Geometry);
    ReleaseMeshOf(previous);
    if (m_Actor != nullptr)
        m_Actor->shapeChanged(*this, retired);
    else
        delete retired;
}

bool PxShape::getBoxGeometry(PxBoxGeometry& geometry) const
{
    if (m_Geometry.getType() != PxGeometryType::eBOX)
        return false;
    geometry = m_Geometry.box();
    return true;
}

bool PxShape::getSphereGeometry(PxSphereGeometry& geometry) const
{
    if (m_Geometry.getType() != PxGeometryType::eSPHERE)
        return false;
    geometry = m_Geometry.sphere();
    return true;
}

bool PxShape::getConvexMeshGeometry(PxConvexMeshGeometry& geometry) const
{
    if (m_Geometry.getType() != PxGeometryType::eCONVEXMESH)
        return false;
    geometry = m_Geometry.convexMesh();
    return true;
}

bool PxShape::getTriangleMeshGeometry(PxTriangleMeshGeometry& geometry) const
{
    if (m_Geometry.getType() != PxGeometryType::eTRIANGLEMESH)
        return false;
    geometry = m_Geometry.triangleMesh();
    return true;
}

bool PxShape::getCapsuleGeometry(PxCapsuleGeometry& geometry) const
{
    if (m_Geometry.getType() != PxGeometryType::eCAPSULE)
        return false;
    geometry = m_Geometry.capsule();
    return true;
}

void PxShape::setLocalPose(const PxTransform& pose)
{
    if (!pose.isSane())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxShape::setLocalPose: pose is not valid.");
        return;
    }
    // Normalised so that rotation error in the caller's quaternion does not carry into worldPose.
    m_LocalPose = pose.getNormalized();
    if (m_Actor != nullptr)
        m_Actor->shapeMoved(*this);
}

void PxShape::setSimulationFilterData(const PxFilterData& data)
{
    // Equal data leaves the revision alone, which spares the shape's pairs another run of the
    // filter shader.
    if (data == m_SimulationFilterData)
        return;
    m_SimulationFilterData = data;
    filteringChanged();
}

void PxShape::setMaterials(PxMaterial* const* materials, PxU16 materialCount)
{
    if (materials == nullptr || materialCount == 0 || materials[0] == nullptr)
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxShape::setMaterials: a shape needs one material.");
        return;
    }
    // Taken before the old reference is dropped, so that setting the current material again cannot
    // release it in between.
    materials[0]->acquireReference();
    m_Material->releaseReference();
    m_Material = materials[0];
}

PxU32 PxShape::getMaterials(PxMaterial** userBuffer, PxU32 bufferSize, PxU32 startIndex) const
{
    // Index 0 is the only material there is, so any later start index yields nothing.
    if (userBuffer == nullptr || bufferSize == 0 || startIndex > 0)
        return 0;
    userBuffer[0] = m_Material;
    return 1;
}

void PxShape::setContactOffset(PxReal offset)
{
    // The first test also refuses NaN. An offset below the rest offset is refused, so to lower
    // both, lower the rest offset first.
    if (!(offset >= 0.0f) || !std::isfinite(offset) || offset < m_RestOffset)
    {
        PX_REPORT(
            PxErrorCode::eINVALID_PARAMETER,
            "PxShape::setContactOffset: contact offset must be finite, positive and above the rest offset.");
        return;
    }
    m_ContactOffset = offset;
    // Pairs keep the sum of their shapes' contact offsets.
    s_PairChanges.fetch_add(1, std::memory_order_relaxed);
}

void PxShape::setRestOffset(PxReal offset)
{
    // To raise both offsets, raise the contact offset first: from the defaults 0.02 and 0, a rest
    // offset of 0.05 is refused until the contact offset is at least 0.05. Negative values are
    // accepted.
    if (!std::isfinite(offset) || offset > m_ContactOffset)
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxShape::setRestOffset: rest offset must be finite and below the contact offset.");
        return;
    }
    m_RestOffset = offset;
}

void PxShape::setFlag(PxShapeFlag::Enum flag, bool value)
{
    // Works on a copy, so a refused combination changes nothing. Turning a simulation shape into a
    // trigger takes two calls in order: with only the simulation flag (1) set, adding trigger (4)
    // gives 5 and is refused; clearing first gives 0, then 4.
    PxShapeFlags flags = m_Flags;
    if (value)
        flags.set(flag);
    else
        flags.clear(flag);
    setFlags(flags);
}

void PxShape::setFlags(PxShapeFlags flags)
{
    if (flags.isSet(PxShapeFlag::eTRIGGER_SHAPE) && flags.isSet(PxShapeFlag::eSIMULATION_SHAPE))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxShape::setFlags: a shape cannot be a simulation shape and a trigger shape at once.");
        return;
    }
    if (flags == m_Flags)
        return;
    // Stored before the actor is told, since isBodyPart answers from these flags.
    m_Flags = flags;
    filteringChanged();
    // Null, because the Bullet shape stays the same and none is retired.
    if (m_Actor != nullptr)
        m_Actor->shapeChanged(*this, nullptr);
}
} // namespace physx
