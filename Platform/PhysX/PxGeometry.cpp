/*
 * Finds the concrete class behind a PxGeometry by its type tag, since the base has no virtual
 * functions to do it. The holder has a separate member for each type it supports, and its own tag
 * says which one any() hands out. Planes and height fields have no member, so storing and
 * validation both answer false for them.
 */
#include "Platform/PhysX/PxGeometry.h"

namespace physx
{
const PxGeometry& PxGeometryHolder::any() const
{
    switch (m_Type)
    {
    case PxGeometryType::eSPHERE:
        return m_Sphere;
    case PxGeometryType::eCAPSULE:
        return m_Capsule;
    case PxGeometryType::eCONVEXMESH:
        return m_ConvexMesh;
    case PxGeometryType::eTRIANGLEMESH:
        return m_TriangleMesh;
    // An empty holder (eINVALID) also lands here and gives its default box, so the holder's
    // getType tells whether something is stored.
    default:
        return m_Box;
    }
}

bool PxGeometryHolder::storeAny(const PxGeometry& geometry)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
        m_Box = static_cast<const PxBoxGeometry&>(geometry);
        break;
    case PxGeometryType::eSPHERE:
        m_Sphere = static_cast<const PxSphereGeometry&>(geometry);
        break;
    case PxGeometryType::eCAPSULE:
        m_Capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        break;
    case PxGeometryType::eCONVEXMESH:
        m_ConvexMesh = static_cast<const PxConvexMeshGeometry&>(geometry);
        break;
    case PxGeometryType::eTRIANGLEMESH:
        m_TriangleMesh = static_cast<const PxTriangleMeshGeometry&>(geometry);
        break;
    default:
        return false;
    }
    // Set only after a copy was made: a refused type returns above and leaves the earlier geometry
    // and tag in force.
    m_Type = geometry.getType();
    return true;
}

bool IsValidGeometry(const PxGeometry& geometry)
{
    // isValid is not virtual and is missing from the base, so each case must cast before asking.
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
        return static_cast<const PxBoxGeometry&>(geometry).isValid();
    case PxGeometryType::eSPHERE:
        return static_cast<const PxSphereGeometry&>(geometry).isValid();
    case PxGeometryType::eCAPSULE:
        return static_cast<const PxCapsuleGeometry&>(geometry).isValid();
    case PxGeometryType::eCONVEXMESH:
        return static_cast<const PxConvexMeshGeometry&>(geometry).isValid();
    case PxGeometryType::eTRIANGLEMESH:
        return static_cast<const PxTriangleMeshGeometry&>(geometry).isValid();
    default:
        return false;
    }
}
} // namespace physx
