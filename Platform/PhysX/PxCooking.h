#pragma once
#include "Platform/PhysX/PxIO.h"
#include "Platform/PhysX/PxMath.h"
#include "Platform/PhysX/PxTolerancesScale.h"

// Cooking: turns points into a convex hull and triangle lists into a triangle mesh, written to an output
// stream in the kit's cooked format, from which PxPhysics::createConvexMesh / createTriangleMesh make the
// meshes.
namespace physx
{
class PxFoundation;

struct PxPlatform
{
    enum Enum
    {
        ePC = 0,
        eXENON = 1,
        ePLAYSTATION3 = 2,
        eARM = 3,
        eWIIU = 4
    };
};

// Kept and handed back; the cooked format is the same for every target platform.
class PxCookingParams
{
public:
    explicit PxCookingParams(const PxTolerancesScale& sc) : scale(sc) {}

    PxPlatform::Enum targetPlatform = PxPlatform::ePC;
    PxReal skinWidth = 0.025f;
    PxReal areaTestEpsilon = 0.06f;
    bool suppressTriangleMeshRemapTable = false;
    bool buildTriangleAdjacencies = false;
    PxTolerancesScale scale;
    PxU32 meshPreprocessParams = 0;
    PxReal meshWeldTolerance = 0.0f;
    PxU32 meshCookingHint = 0;
    PxReal meshSizePerformanceTradeOff = 0.55f;
};

struct PxBoundedData
{
    PxU32 count = 0;
    PxU32 stride = 0;
    const void* data = nullptr;
};

struct PxConvexFlag
{
    enum Enum
    {
        e16_BIT_INDICES = 1 << 0,
        eCOMPUTE_CONVEX = 1 << 2
    };
};

class PxConvexMeshDesc
{
public:
    PxBoundedData points;
    PxBoundedData polygons;
    PxBoundedData indices;
    PxU16 flags = 0;
    // At most this many hull vertices (4 to 256).
    PxU16 vertexLimit = 256;
};

struct PxMeshFlag
{
    enum Enum
    {
        eFLIPNORMALS = 1 << 0,
        e16_BIT_INDICES = 1 << 1
    };
};

class PxTriangleMeshDesc
{
public:
    PxBoundedData points;
    PxBoundedData triangles;
    PxU16 flags = 0;
    // Kept for the caller; the kit's triangle meshes have no convex edge data.
    PxReal convexEdgeThreshold = 0.001f;
};

class PxCooking
{
public:
    void release();
    const PxCookingParams& getParams() const { return m_Params; }
    void setParams(const PxCookingParams& params) { m_Params = params; }

    // The hull of the points (only computed hulls are offered: flags must hold eCOMPUTE_CONVEX) with at most
    // vertexLimit vertices; false (and a report) for points that are not finite or span no volume or plane.
    bool cookConvexMesh(const PxConvexMeshDesc& desc, PxOutputStream& stream) const;
    // The triangles over the points (32-bit indices, or 16-bit with e16_BIT_INDICES; eFLIPNORMALS swaps each
    // triangle's last two corners); triangles with a repeated corner or no area are dropped. False (and a
    // report) for an index outside the points, points that are not finite or no triangle left.
    bool cookTriangleMesh(const PxTriangleMeshDesc& desc, PxOutputStream& stream) const;

    explicit PxCooking(const PxCookingParams& params) : m_Params(params) {}

private:
    PxCookingParams m_Params;
};

// The cooker; null for another version than the kit's.
PxCooking* PxCreateCooking(PxU32 version, PxFoundation& foundation, const PxCookingParams& params);
} // namespace physx
