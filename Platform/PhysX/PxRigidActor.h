#pragma once
#include "Platform/PhysX/PxMath.h"
#include "Platform/PhysX/PxShape.h"

#include <type_traits>
#include <vector>

class btRigidBody;

// Actors: static ones that never move by simulation, and dynamic ones, simulated bodies with mass, or
// kinematic bodies moved to targets. Each carries shapes; a shape belongs to one actor.
namespace physx
{
class PxScene;
class PxRigidDynamic;
class PxRigidStatic;

struct PxActorType
{
    enum Enum
    {
        eRIGID_STATIC = 0,
        eRIGID_DYNAMIC = 1
    };
};

// The concrete kinds of kit objects.
struct PxConcreteType
{
    enum Enum
    {
        eUNDEFINED = 0,
        eHEIGHTFIELD = 1,
        eCONVEX_MESH = 2,
        eTRIANGLE_MESH = 3,
        eCLOTH_FABRIC = 4,
        eRIGID_DYNAMIC = 5,
        eRIGID_STATIC = 6,
        eSHAPE = 7,
        eMATERIAL = 8
    };
};

struct PxActorFlag
{
    enum Enum
    {
        eVISUALIZATION = 1 << 0,
        eDISABLE_GRAVITY = 1 << 1,
        eSEND_SLEEP_NOTIFIES = 1 << 2,
        eDISABLE_SIMULATION = 1 << 3
    };
};
using PxActorFlags = PxFlags<PxActorFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxActorFlag::Enum, PxU8)

class PxActor
{
public:
    virtual ~PxActor() = default;

    // Removes the actor from its scene (waking what touched it) and ends it with its shapes.
    void release();

    PxActorType::Enum getType() const { return m_Type; }
    PxConcreteType::Enum getConcreteType() const
    {
        return m_Type == PxActorType::eRIGID_DYNAMIC ? PxConcreteType::eRIGID_DYNAMIC
                                                     : PxConcreteType::eRIGID_STATIC;
    }
    PxScene* getScene() const { return m_Scene; }

    void setActorFlag(PxActorFlag::Enum flag, bool value);
    void setActorFlags(PxActorFlags flags);
    PxActorFlags getActorFlags() const { return m_ActorFlags; }

    // The actor as T (PxRigidActor, PxRigidDynamic or PxRigidStatic) when it is one, else null.
    template <typename T> T* is();
    template <typename T> const T* is() const { return const_cast<PxActor*>(this)->is<T>(); }

    void* userData = nullptr;

    // The kit's side: the scene the actor is in.
    void setSceneInternal(PxScene* scene) { m_Scene = scene; }

protected:
    explicit PxActor(PxActorType::Enum type) : m_Type(type) {}
    virtual void actorFlagsChanged(PxActorFlags) {}

    PxActorType::Enum m_Type;
    PxScene* m_Scene = nullptr;
    PxActorFlags m_ActorFlags = PxActorFlag::eVISUALIZATION;
};

class PxRigidActor : public PxActor
{
public:
    ~PxRigidActor() override;

    PxTransform getGlobalPose() const
    {
        if (m_PoseStale)
            updatePoseFromSimulation();
        return m_GlobalPose;
    }
    // Moves the actor at once; a dynamic actor in a scene wakes when autowake is true.
    void setGlobalPose(const PxTransform& pose, bool autowake = true);

    // A new shape on the actor with that geometry and material; null for a geometry this kit does not hold
    // or sizes that are not positive.
    PxShape* createShape(const PxGeometry& geometry, const PxMaterial& material,
                         PxShapeFlags flags = PxShapeFlag::eVISUALIZATION | PxShapeFlag::eSCENE_QUERY_SHAPE |
                                              PxShapeFlag::eSIMULATION_SHAPE);
    // Removes the shape from the actor and ends it; what it touched wakes when wakeOnLostTouch is true.
    void detachShape(PxShape& shape, bool wakeOnLostTouch = true);
    PxU32 getNbShapes() const { return static_cast<PxU32>(m_Shapes.size()); }
    PxU32 getShapes(PxShape** userBuffer, PxU32 bufferSize, PxU32 startIndex = 0) const;

    // The kit's side.
    PxU32 id() const { return m_Id; }
    const std::vector<PxShape*>& shapes() const { return m_Shapes; }
    // Called by a shape whose part in the simulation changed (geometry or flags); retiredShape is the Bullet
    // shape it no longer uses (null when it kept its own), ended once nothing refers to it.
    virtual void shapeChanged(PxShape& shape, btCollisionShape* retiredShape) = 0;
    // Called by a shape whose local pose changed.
    virtual void shapeMoved(PxShape& shape) = 0;

protected:
    PxRigidActor(PxActorType::Enum type, const PxTransform& pose);
    virtual void poseChanged(bool autowake) = 0;
    // Reads the pose the last step left on a simulated body, once someone asks for it.
    virtual void updatePoseFromSimulation() const {}
    virtual void shapeAdded(PxShape& shape) = 0;
    virtual void shapeRemoving(PxShape& shape, bool wakeOnLostTouch) = 0;

    PxU32 m_Id;
    mutable PxTransform m_GlobalPose;
    mutable bool m_PoseStale = false;
    std::vector<PxShape*> m_Shapes;
};

class PxRigidStatic : public PxRigidActor
{
public:
    explicit PxRigidStatic(const PxTransform& pose) : PxRigidActor(PxActorType::eRIGID_STATIC, pose) {}
    void shapeChanged(PxShape& shape, btCollisionShape* retiredShape) override;
    void shapeMoved(PxShape& shape) override;

private:
    void poseChanged(bool autowake) override;
    void shapeAdded(PxShape& shape) override;
    void shapeRemoving(PxShape& shape, bool wakeOnLostTouch) override;
};

template <typename T> T* PxActor::is()
{
    if constexpr (std::is_same_v<T, PxRigidActor>)
        return static_cast<PxRigidActor*>(this);
    else if constexpr (std::is_same_v<T, PxRigidStatic>)
        return m_Type == PxActorType::eRIGID_STATIC ? static_cast<PxRigidStatic*>(this) : nullptr;
    else
        return m_Type == PxActorType::eRIGID_DYNAMIC ? static_cast<T*>(this) : nullptr;
}
} // namespace physx
