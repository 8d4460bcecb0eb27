#pragma once
#include "Platform/PhysX/PxMath.h"

// Shape geometries: box (half extents), sphere (radius) and capsule (radius, half the length of its
// cylinder part, along the X axis of its pose).
namespace physx
{
struct PxGeometryType
{
    enum Enum
    {
        eSPHERE = 0,
        ePLANE = 1,
        eCAPSULE = 2,
        eBOX = 3,
        eCONVEXMESH = 4,
        eTRIANGLEMESH = 5,
        eHEIGHTFIELD = 6,
        eGEOMETRY_COUNT = 7,
        eINVALID = -1
    };
};

class PxGeometry
{
public:
    PxGeometryType::Enum getType() const { return m_Type; }

protected:
    explicit PxGeometry(PxGeometryType::Enum type) : m_Type(type) {}
    PxGeometryType::Enum m_Type;
};

class PxBoxGeometry : public PxGeometry
{
public:
    PxBoxGeometry() : PxGeometry(PxGeometryType::eBOX) {}
    explicit PxBoxGeometry(const PxVec3& extents) : PxGeometry(PxGeometryType::eBOX), halfExtents(extents) {}
    PxBoxGeometry(PxReal x, PxReal y, PxReal z) : PxGeometry(PxGeometryType::eBOX), halfExtents(x, y, z) {}
    bool isValid() const
    {
        return m_Type == PxGeometryType::eBOX && halfExtents.isFinite() && halfExtents.x > 0.0f &&
               halfExtents.y > 0.0f && halfExtents.z > 0.0f;
    }

    PxVec3 halfExtents;
};

class PxSphereGeometry : public PxGeometry
{
public:
    PxSphereGeometry() : PxGeometry(PxGeometryType::eSPHERE) {}
    explicit PxSphereGeometry(PxReal r) : PxGeometry(PxGeometryType::eSPHERE), radius(r) {}
    bool isValid() const
    {
        return m_Type == PxGeometryType::eSPHERE && std::isfinite(radius) && radius > 0.0f;
    }

    PxReal radius = 0.0f;
};

class PxCapsuleGeometry : public PxGeometry
{
public:
    PxCapsuleGeometry() : PxGeometry(PxGeometryType::eCAPSULE) {}
    PxCapsuleGeometry(PxReal r, PxReal half)
        : PxGeometry(PxGeometryType::eCAPSULE), radius(r), halfHeight(half)
    {
    }
    bool isValid() const
    {
        return m_Type == PxGeometryType::eCAPSULE && std::isfinite(radius) && std::isfinite(halfHeight) &&
               radius > 0.0f && halfHeight >= 0.0f;
    }

    PxReal radius = 0.0f;
    PxReal halfHeight = 0.0f;
};

// Any one of the geometries, by value.
class PxGeometryHolder
{
public:
    PxGeometryHolder() = default;
    explicit PxGeometryHolder(const PxGeometry& geometry) { storeAny(geometry); }

    PxGeometryType::Enum getType() const { return m_Type; }
    const PxGeometry& any() const;
    const PxBoxGeometry& box() const { return m_Box; }
    const PxSphereGeometry& sphere() const { return m_Sphere; }
    const PxCapsuleGeometry& capsule() const { return m_Capsule; }
    // Keeps a copy of the geometry; false (and nothing kept) for a type this kit does not hold.
    bool storeAny(const PxGeometry& geometry);

private:
    PxGeometryType::Enum m_Type = PxGeometryType::eINVALID;
    PxBoxGeometry m_Box;
    PxSphereGeometry m_Sphere;
    PxCapsuleGeometry m_Capsule;
};

// Whether the geometry is one this kit holds, with positive, finite sizes.
bool IsValidGeometry(const PxGeometry& geometry);
} // namespace physx
