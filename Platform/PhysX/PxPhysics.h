#pragma once
#include "Platform/PhysX/PxMath.h"
#include "Platform/PhysX/PxTolerancesScale.h"

#include <vector>

// The physics object: it makes scenes, materials and actors, and keeps the material table.
namespace physx
{
class PxConvexMesh;
class PxFoundation;
class PxInputStream;
class PxTriangleMesh;
class PxMaterial;
class PxRigidDynamic;
class PxRigidStatic;
class PxScene;
class PxSceneDesc;
// Profiling is not offered; the creation call takes the argument all the same (null).
class PxProfileZoneManager;

class PxPhysics
{
public:
    // Ends the physics object; its scenes and actors must be released before.
    void release();

    const PxTolerancesScale& getTolerancesScale() const { return m_Scale; }
    PxFoundation& getFoundation() const { return m_Foundation; }

    // Null (and a report) when the descriptor has no filter shader or no CPU dispatcher.
    PxScene* createScene(const PxSceneDesc& description);
    // Null (and a report) past 65535 materials in use.
    PxMaterial* createMaterial(PxReal staticFriction, PxReal dynamicFriction, PxReal restitution);
    PxU32 getNbMaterials() const;
    // The materials in use in the order of their handles, from startIndex on; answers how many it wrote.
    PxU32 getMaterials(PxMaterial** userBuffer, PxU32 bufferSize, PxU32 startIndex = 0) const;
    // Null (and a report) for a pose that is not finite with a unit rotation.
    PxRigidStatic* createRigidStatic(const PxTransform& pose);
    PxRigidDynamic* createRigidDynamic(const PxTransform& pose);
    // Meshes from the kit's cooked format (PxCooking); null (and a report) for data that is not a cooked mesh
    // of that kind.
    PxConvexMesh* createConvexMesh(PxInputStream& stream);
    PxTriangleMesh* createTriangleMesh(PxInputStream& stream);

    PxPhysics(PxFoundation& foundation, const PxTolerancesScale& scale)
        : m_Foundation(foundation), m_Scale(scale)
    {
    }
    ~PxPhysics();

    // The kit's side: a material whose last reference ended gives its handle back.
    void materialEnded(PxMaterial& material);

private:
    PxFoundation& m_Foundation;
    PxTolerancesScale m_Scale;
    // Slot i holds the material of handle i, null for a free handle.
    std::vector<PxMaterial*> m_Materials;
    std::vector<PxU16> m_FreeHandles;
    PxU32 m_MaterialsInUse = 0;
};

// The physics object; null for another version than the kit's or an invalid scale.
PxPhysics* PxCreatePhysics(PxU32 version, PxFoundation& foundation, const PxTolerancesScale& scale,
                           bool trackOutstandingAllocations = false,
                           PxProfileZoneManager* profileZoneManager = nullptr);
// The extensions (rigid body helpers) need no set-up of their own; these mark their use.
bool PxInitExtensions(PxPhysics& physics);
void PxCloseExtensions();
} // namespace physx
