#pragma once
#include "Platform/PhysX/PxFiltering.h"
#include "Platform/PhysX/PxGeometry.h"
#include "Platform/PhysX/PxMath.h"

#include <atomic>

class btCollisionShape;
class btCollisionObject;

// A shape of an actor: its geometry at a pose relative to the actor, its material, its filter data and what
// it takes part in (simulation, scene queries, or as a trigger that reports overlaps and never pushes).
namespace physx
{
class PxMaterial;
class PxRigidActor;

struct PxShapeFlag
{
    enum Enum
    {
        eSIMULATION_SHAPE = 1 << 0,
        eSCENE_QUERY_SHAPE = 1 << 1,
        eTRIGGER_SHAPE = 1 << 2,
        eVISUALIZATION = 1 << 3,
        ePARTICLE_DRAIN = 1 << 4
    };
};
using PxShapeFlags = PxFlags<PxShapeFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxShapeFlag::Enum, PxU8)

class PxShape
{
public:
    // Detaches the shape from its actor and ends it.
    void release();

    PxGeometryType::Enum getGeometryType() const { return m_Geometry.getType(); }
    // A geometry of another type than the shape's, or one with sizes that are not positive, is refused.
    void setGeometry(const PxGeometry& geometry);
    PxGeometryHolder getGeometry() const { return m_Geometry; }
    bool getBoxGeometry(PxBoxGeometry& geometry) const;
    bool getSphereGeometry(PxSphereGeometry& geometry) const;
    bool getCapsuleGeometry(PxCapsuleGeometry& geometry) const;
    bool getConvexMeshGeometry(PxConvexMeshGeometry& geometry) const;
    bool getTriangleMeshGeometry(PxTriangleMeshGeometry& geometry) const;

    PxRigidActor* getActor() const { return m_Actor; }

    void setLocalPose(const PxTransform& pose);
    PxTransform getLocalPose() const { return m_LocalPose; }

    // Changing the simulation filter data or the flags filters the shape's pairs again at the next step.
    void setSimulationFilterData(const PxFilterData& data);
    PxFilterData getSimulationFilterData() const { return m_SimulationFilterData; }
    void setQueryFilterData(const PxFilterData& data) { m_QueryFilterData = data; }
    PxFilterData getQueryFilterData() const { return m_QueryFilterData; }

    // A shape of this kit has one material; the first of the list is taken.
    void setMaterials(PxMaterial* const* materials, PxU16 materialCount);
    PxU16 getNbMaterials() const { return 1; }
    PxU32 getMaterials(PxMaterial** userBuffer, PxU32 bufferSize, PxU32 startIndex = 0) const;

    void setContactOffset(PxReal offset);
    PxReal getContactOffset() const { return m_ContactOffset; }
    void setRestOffset(PxReal offset);
    PxReal getRestOffset() const { return m_RestOffset; }

    void setFlag(PxShapeFlag::Enum flag, bool value);
    void setFlags(PxShapeFlags flags);
    PxShapeFlags getFlags() const { return m_Flags; }

    void* userData = nullptr;

    PxShape(PxRigidActor& actor, const PxGeometry& geometry, PxMaterial& material, PxShapeFlags flags,
            btCollisionShape* bulletShape);
    ~PxShape();

    // The kit's side of the shape.
    PxU32 id() const { return m_Id; }
    PxU32 filterRevision() const { return m_FilterRevision; }
    PxMaterial& material() const { return *m_Material; }
    btCollisionShape* bulletShape() const { return m_BulletShape; }
    // The object that carries the shape alone in the world (static actors, triggers, query-only shapes);
    // null when the shape is part of its body's collision shape or its actor is in no scene.
    btCollisionObject* standaloneObject() const { return m_StandaloneObject; }
    void setStandaloneObject(btCollisionObject* object) { m_StandaloneObject = object; }
    // Whether the shape takes part in its dynamic body's collision shape.
    bool isBodyPart() const;
    // The shape's world pose: its actor's pose times its local pose.
    PxTransform worldPose() const;
    void detachFromActor() { m_Actor = nullptr; }
    // Hands the Bullet shape over to whoever must keep it until nothing refers to it; the shape is leaving.
    btCollisionShape* takeBulletShape();

    // Makes the shape's pairs ask the filter shader again at the next step.
    void filteringChanged()
    {
        ++m_FilterRevision;
        s_PairChanges.fetch_add(1, std::memory_order_relaxed);
    }
    // The changes of every shape so far that its pairs keep a copy of (filtering, contact offsets): a pair
    // that last looked at this count needs no look at its shapes.
    static PxU64 pairChanges() { return s_PairChanges.load(std::memory_order_relaxed); }

private:
    PxU32 m_Id;
    PxRigidActor* m_Actor;
    PxGeometryHolder m_Geometry;
    PxTransform m_LocalPose;
    PxFilterData m_SimulationFilterData;
    PxFilterData m_QueryFilterData;
    PxMaterial* m_Material;
    PxReal m_ContactOffset = 0.02f;
    PxReal m_RestOffset = 0.0f;
    PxShapeFlags m_Flags;
    PxU32 m_FilterRevision = 0;
    btCollisionShape* m_BulletShape;
    btCollisionObject* m_StandaloneObject = nullptr;

    static inline std::atomic<PxU64> s_PairChanges{0};
};
} // namespace physx
