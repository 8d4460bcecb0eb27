#pragma once
#include "Platform/PhysX/PxRigidActor.h"

#include <memory>

class btCompoundShape;
class btEmptyShape;

// A dynamic actor: a simulated body (mass, inertia about a centre of mass, velocities, forces, damping,
// sleeping) or, with the kinematic flag, a body moved only to the targets it is given.
namespace physx
{
struct PxForceMode
{
    enum Enum
    {
        eFORCE = 0,
        eIMPULSE = 1,
        eVELOCITY_CHANGE = 2,
        eACCELERATION = 3
    };
};

struct PxRigidBodyFlag
{
    enum Enum
    {
        eKINEMATIC = 1 << 0,
        eUSE_KINEMATIC_TARGET_FOR_SCENE_QUERIES = 1 << 1,
        eENABLE_CCD = 1 << 2,
        eENABLE_CCD_FRICTION = 1 << 3
    };
};
using PxRigidBodyFlags = PxFlags<PxRigidBodyFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxRigidBodyFlag::Enum, PxU8)

class PxRigidBody : public PxRigidActor
{
public:
    // The centre-of-mass frame relative to the actor: the frame of the mass-space inertia tensor.
    void setCMassLocalPose(const PxTransform& pose);
    PxTransform getCMassLocalPose() const { return m_CenterOfMassPose; }
    void setMass(PxReal mass);
    PxReal getMass() const { return m_Mass; }
    PxReal getInvMass() const { return m_Mass > 0.0f ? 1.0f / m_Mass : 0.0f; }
    // A zero component is an infinite inertia about that axis.
    void setMassSpaceInertiaTensor(const PxVec3& inertia);
    PxVec3 getMassSpaceInertiaTensor() const { return m_Inertia; }

    PxVec3 getLinearVelocity() const;
    void setLinearVelocity(const PxVec3& velocity, bool autowake = true);
    PxVec3 getAngularVelocity() const;
    void setAngularVelocity(const PxVec3& velocity, bool autowake = true);

    // At the centre of mass; refused on a kinematic body or one in no scene.
    void addForce(const PxVec3& force, PxForceMode::Enum mode = PxForceMode::eFORCE, bool autowake = true);
    void addTorque(const PxVec3& torque, PxForceMode::Enum mode = PxForceMode::eFORCE, bool autowake = true);
    void clearForce();

    void setRigidBodyFlag(PxRigidBodyFlag::Enum flag, bool value);
    void setRigidBodyFlags(PxRigidBodyFlags flags);
    PxRigidBodyFlags getRigidBodyFlags() const { return m_BodyFlags; }

    // The kit's side.
    btRigidBody& bulletBody() const { return *m_Body; }
    bool isKinematic() const { return m_BodyFlags.isSet(PxRigidBodyFlag::eKINEMATIC); }
    bool isInWorld() const { return m_InWorld; }
    void setInWorld(bool inWorld) { m_InWorld = inWorld; }

protected:
    explicit PxRigidBody(const PxTransform& pose);
    ~PxRigidBody() override;

    // Puts the actor's pose (times the centre-of-mass pose) on the body, at once.
    void placeBody();
    void applyMassProperties();

    std::unique_ptr<btRigidBody> m_Body;
    std::unique_ptr<btEmptyShape> m_NoShape;
    PxTransform m_CenterOfMassPose;
    PxReal m_Mass = 1.0f;
    PxVec3 m_Inertia{1.0f, 1.0f, 1.0f};
    PxRigidBodyFlags m_BodyFlags;
    bool m_InWorld = false;
    // The body's collision shape no longer matches its shapes (added, removed, moved, changed).
    bool m_ShapesChanged = true;

private:
    virtual void bodyFlagsChanged(PxRigidBodyFlags previous) = 0;
    // Whether a triangle mesh simulates with the body, which then cannot stop being kinematic.
    bool holdsTriangleMeshSimulationShape() const;
};

class PxRigidDynamic : public PxRigidBody
{
public:
    explicit PxRigidDynamic(const PxTransform& pose);
    ~PxRigidDynamic() override;

    // The pose a kinematic body reaches over the next step.
    void setKinematicTarget(const PxTransform& destination);
    bool getKinematicTarget(PxTransform& target) const;

    bool isSleeping() const;
    void wakeUp();
    void putToSleep();

    void setLinearDamping(PxReal damping);
    PxReal getLinearDamping() const { return m_LinearDamping; }
    void setAngularDamping(PxReal damping);
    PxReal getAngularDamping() const { return m_AngularDamping; }

    void setSolverIterationCounts(PxU32 minPositionIters, PxU32 minVelocityIters = 1);
    void getSolverIterationCounts(PxU32& minPositionIters, PxU32& minVelocityIters) const;

    // The mass-normalised kinetic energy below which the body may fall asleep.
    void setSleepThreshold(PxReal threshold);
    PxReal getSleepThreshold() const { return m_SleepThreshold; }

    // The kit's side: the step's hooks.
    void shapeChanged(PxShape& shape, btCollisionShape* retiredShape) override;
    void shapeMoved(PxShape& shape) override;
    // Rebuilds the body's collision shape and its shapes' place in the world when they changed.
    void synchronizeShapes();
    bool hasShapeChanges() const { return m_ShapesChanged; }
    PxU32 positionIterations() const { return m_PositionIterations; }
    // Before a step: the kinematic target as the body's pose.
    void prepareStep();
    // After a step: the actor's pose from the body, the followers moved, the target cleared.
    void completeStep();
    // Whether the body was asleep at the end of the last step (for the wake and sleep reports).
    bool wasSleeping() const { return m_WasSleeping; }
    void setWasSleeping(bool sleeping) { m_WasSleeping = sleeping; }
    // Moves the standalone objects of the actor's shapes to the actor's pose.
    void placeFollowers();
    // A shape of the actor got or lost its standalone object: a body without any skips its shapes after
    // every step.
    void followerPlaced() { ++m_Followers; }
    void followerUnplaced() { --m_Followers; }
    // Sets the world's filter group and mask of the body by its kind.
    short collisionGroup() const;
    short collisionMask() const;
    // Puts the actor's gravity flag and continuous detection on the body (the scene's gravity and flags).
    void applyGravity();
    void applyContinuousDetection();

private:
    void bodyFlagsChanged(PxRigidBodyFlags previous) override;
    void kinematicChanged();
    void poseChanged(bool autowake) override;
    void shapeAdded(PxShape& shape) override;
    void shapeRemoving(PxShape& shape, bool wakeOnLostTouch) override;
    void actorFlagsChanged(PxActorFlags previous) override;
    void updatePoseFromSimulation() const override;
    void applySleepThreshold();

    std::unique_ptr<btCompoundShape> m_Compound;
    std::vector<btCollisionShape*> m_RetiredShapes;
    bool m_HasTarget = false;
    PxTransform m_KinematicTarget;
    PxReal m_LinearDamping = 0.0f;
    PxReal m_AngularDamping = 0.05f;
    PxU32 m_PositionIterations = 4;
    PxU32 m_VelocityIterations = 1;
    PxReal m_SleepThreshold = 0.005f;
    bool m_WasSleeping = false;
    PxU32 m_Followers = 0;
};
} // namespace physx
