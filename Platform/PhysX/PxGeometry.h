#pragma once
#include "Platform/PhysX/PxMath.h"

// Shape geometries: box (half extents), sphere (radius), capsule (radius, half the length of its cylinder
// part, along the X axis of its pose), and the two cooked meshes (convex hull, triangles) under a mesh scale.
namespace physx
{
class PxConvexMesh;
class PxTriangleMesh;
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

// A scale along the axes of a rotated frame: a mesh point v becomes R^-1 (S (R v)).
class PxMeshScale
{
public:
    PxMeshScale() = default;
    PxMeshScale(const PxVec3& s, const PxQuat& r) : scale(s), rotation(r) {}
    bool isIdentity() const { return scale == PxVec3(1.0f) && rotation.isIdentity(); }
    PxVec3 transform(const PxVec3& v) const { return rotation.rotateInv(rotation.rotate(v).multiply(scale)); }
    // Whether every axis is finite and non-zero and the rotation of unit length.
    bool isValid() const
    {
        return scale.isFinite() && scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f && rotation.isUnit();
    }

    PxVec3 scale = PxVec3(1.0f);
    PxQuat rotation;
};

class PxConvexMeshGeometry : public PxGeometry
{
public:
    PxConvexMeshGeometry() : PxGeometry(PxGeometryType::eCONVEXMESH) {}
    explicit PxConvexMeshGeometry(PxConvexMesh* mesh, const PxMeshScale& meshScale = PxMeshScale())
        : PxGeometry(PxGeometryType::eCONVEXMESH), scale(meshScale), convexMesh(mesh)
    {
    }
    bool isValid() const
    {
        return m_Type == PxGeometryType::eCONVEXMESH && convexMesh != nullptr && scale.isValid();
    }

    PxMeshScale scale;
    PxConvexMesh* convexMesh = nullptr;
};

struct PxMeshGeometryFlag
{
    enum Enum
    {
        eDOUBLE_SIDED = 1 << 1
    };
};
using PxMeshGeometryFlags = PxFlags<PxMeshGeometryFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxMeshGeometryFlag::Enum, PxU8)

class PxTriangleMeshGeometry : public PxGeometry
{
public:
    PxTriangleMeshGeometry() : PxGeometry(PxGeometryType::eTRIANGLEMESH) {}
    explicit PxTriangleMeshGeometry(PxTriangleMesh* mesh, const PxMeshScale& meshScale = PxMeshScale(),
                                    PxMeshGeometryFlags flags = PxMeshGeometryFlags())
        : PxGeometry(PxGeometryType::eTRIANGLEMESH), scale(meshScale), meshFlags(flags), triangleMesh(mesh)
    {
    }
    bool isValid() const
    {
        return m_Type == PxGeometryType::eTRIANGLEMESH && triangleMesh != nullptr && scale.isValid();
    }

    PxMeshScale scale;
    PxMeshGeometryFlags meshFlags;
    PxTriangleMesh* triangleMesh = nullptr;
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
    const PxConvexMeshGeometry& convexMesh() const { return m_ConvexMesh; }
    const PxTriangleMeshGeometry& triangleMesh() const { return m_TriangleMesh; }
    // Keeps a copy of the geometry; false (and nothing kept) for a type this kit does not hold.
    bool storeAny(const PxGeometry& geometry);

private:
    PxGeometryType::Enum m_Type = PxGeometryType::eINVALID;
    PxBoxGeometry m_Box;
    PxSphereGeometry m_Sphere;
    PxCapsuleGeometry m_Capsule;
    PxConvexMeshGeometry m_ConvexMesh;
    PxTriangleMeshGeometry m_TriangleMesh;
};

// Whether the geometry is one this kit holds, with positive, finite sizes (a mesh geometry: a mesh and a
// valid scale).
bool IsValidGeometry(const PxGeometry& geometry);
} // namespace physx
