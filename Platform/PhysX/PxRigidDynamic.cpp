/*
 * Keeps a PhysX-style rigid body in step with the Bullet body that simulates it. Setters check
 * their input, store the PhysX value and pass a translated one to m_Body, whose frame sits at the
 * centre of mass rather than at the actor's origin. Shape edits take effect in two stages: they
 * set m_ShapesChanged and park old Bullet shapes in m_RetiredShapes, then synchronizeShapes
 * rebuilds the collision shape and frees them. Around a simulation step, prepareStep hands over a
 * kinematic target and completeStep settles it or marks the cached pose stale, to be recomputed by
 * updatePoseFromSimulation.
 */
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/BulletTags.h"
#include "Platform/PhysX/internal/KitServices.h"
#include "Platform/PhysX/internal/SceneSimulation.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

namespace physx
{
namespace
{
// Bullet's damping is a fraction of the velocity lost per second, at most 1.
btScalar BulletDamping(PxReal damping)
{
    // A damping of 0.05 passes unchanged and 3 becomes 1. Only the value given to Bullet is
    // limited; the member keeps what the caller set.
    return std::clamp(damping, 0.0f, 1.0f);
}
} // namespace

// The body starts on an empty shape, so Bullet has a collision shape to refer to before the first
// real one is attached. The same empty shape later marks a body without parts.
PxRigidBody::PxRigidBody(const PxTransform& pose)
    : PxRigidActor(PxActorType::eRIGID_DYNAMIC, pose), m_NoShape(std::make_unique<btEmptyShape>())
{
    btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, m_NoShape.get(), kit::ToBullet(m_Inertia));
    m_Body = std::make_unique<btRigidBody>(info);
    // The user pointer and the tag lead from a Bullet object back to its actor. The callback flag
    // makes Bullet call the global contact-added callback for this body's contacts.
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(kit::kBodyTag);
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    placeBody();
}

PxRigidBody::~PxRigidBody() = default;

// Converts the actor pose to Bullet's centre-of-mass frame: without rotation, an actor at x = 10
// with its centre of mass at local x = 1 puts the Bullet body at x = 11.
void PxRigidBody::placeBody()
{
    const btTransform transform = kit::ToBullet(m_GlobalPose * m_CenterOfMassPose);
    m_Body->setWorldTransform(transform);
    // Bullet derives a kinematic body's velocity from the gap between the interpolation and world
    // transforms. Setting both makes this a teleport, not a movement.
    m_Body->setInterpolationWorldTransform(transform);
    // The world-space inverse inertia depends on the rotation just set, so it must be recomputed
    // after it.
    m_Body->updateInertiaTensor();
}

// Pushes the stored mass and inertia, or zeros while kinematic, so that the solver cannot move a
// kinematic body. m_Mass and m_Inertia are left alone, which lets a later switch to dynamic
// restore them.
void PxRigidBody::applyMassProperties()
{
    if (isKinematic())
        m_Body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    else
        m_Body->setMassProps(m_Mass, kit::ToBullet(m_Inertia));
    // A body without inverse mass is static to Bullet; ours stays dynamic or kinematic.
    int flags = m_Body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    flags = isKinematic() ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                          : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Must follow setMassProps, which itself sets the static flag when the mass is zero.
    m_Body->setCollisionFlags(flags);
    m_Body->updateInertiaTensor();
}

// The actor's own pose stays where it is; only the Bullet body's frame shifts to the new centre of
// mass.
void PxRigidBody::setCMassLocalPose(const PxTransform& pose)
{
    if (!pose.isSane())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidBody::setCMassLocalPose: pose is not valid.");
        return;
    }
    if (m_Scene != nullptr &&
        m_Scene->refuseWhileSimulating("PxRigidBody::setCMassLocalPose", __FILE__, __LINE__))
        return;
    m_CenterOfMassPose = pose.getNormalized();
    placeBody();
    // The shapes' places in the body's collision shape are relative to the centre of mass.
    m_ShapesChanged = true;
}

void PxRigidBody::setMass(PxReal mass)
{
    // Written as a negated comparison so that NaN fails too. Zero is accepted: Bullet then gets an
    // inverse mass of zero, and forces no longer change the linear velocity.
    if (!(mass >= 0.0f) || !std::isfinite(mass))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidBody::setMass: mass must be non-negative and finite.");
        return;
    }
    m_Mass = mass;
    applyMassProperties();
}

void PxRigidBody::setMassSpaceInertiaTensor(const PxVec3& inertia)
{
    // A zero component is allowed and becomes a zero inverse inertia in Bullet, so torque does not
    // turn the body about that axis.
    if (!inertia.isFinite() || inertia.x < 0.0f || inertia.y < 0.0f || inertia.z < 0.0f)
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidBody::setMassSpaceInertiaTensor: components must be non-negative and finite.");
        return;
    }
    m_Inertia = inertia;
    applyMassProperties();
}

PxVec3 PxRigidBody::getLinearVelocity() const
{
    return kit::FromBullet(m_Body->getLinearVelocity());
}

PxVec3 PxRigidBody::getAngularVelocity() const
{
    return kit::FromBullet(m_Body->getAngularVelocity());
}

void PxRigidBody::setLinearVelocity(const PxVec3& velocity, bool autowake)
{
    if (!velocity.isFinite())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidBody::setLinearVelocity: velocity is not valid.");
        return;
    }
    m_Body->setLinearVelocity(kit::ToBullet(velocity));
    // The velocity is stored in every case; only waking is limited to dynamic bodies in a scene.
    // activate also resets Bullet's idle timer.
    if (autowake && m_Scene != nullptr && !isKinematic())
        m_Body->activate(true);
}

void PxRigidBody::setAngularVelocity(const PxVec3& velocity, bool autowake)
{
    if (!velocity.isFinite())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidBody::setAngularVelocity: velocity is not valid.");
        return;
    }
    m_Body->setAngularVelocity(kit::ToBullet(velocity));
    if (autowake && m_Scene != nullptr && !isKinematic())
        m_Body->activate(true);
}

// Impulses and velocity changes alter the velocity at once, while forces and accelerations add to
// Bullet's force accumulator and act when the step integrates it.
void PxRigidBody::addForce(const PxVec3& force, PxForceMode::Enum mode, bool autowake)
{
    if (!force.isFinite())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidBody::addForce: force is not valid.");
        return;
    }
    if (m_Scene == nullptr || isKinematic())
    {
        PX_REPORT(PxErrorCode::eINVALID_OPERATION,
                  "PxRigidBody::addForce: the body must be in a scene and not kinematic.");
        return;
    }
    const btVector3 vector = kit::ToBullet(force);
    switch (mode)
    {
    case PxForceMode::eIMPULSE:
        m_Body->applyCentralImpulse(vector);
        break;
    case PxForceMode::eVELOCITY_CHANGE:
        // Added straight to the velocity, so the mass plays no part.
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + vector);
        break;
    case PxForceMode::eACCELERATION:
        // Bullet divides by the mass again when integrating: an acceleration of 2 on a mass of 5
        // is applied as a force of 10 and gives back 2.
        m_Body->applyCentralForce(vector * m_Mass);
        break;
    default:
        m_Body->applyCentralForce(vector);
        break;
    }
    if (autowake)
        m_Body->activate(true);
}

// The angular counterpart of addForce, with the same preconditions; the inertia tensor takes the
// place of the mass.
void PxRigidBody::addTorque(const PxVec3& torque, PxForceMode::Enum mode, bool autowake)
{
    if (!torque.isFinite())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidBody::addTorque: torque is not valid.");
        return;
    }
    if (m_Scene == nullptr || isKinematic())
    {
        PX_REPORT(PxErrorCode::eINVALID_OPERATION,
                  "PxRigidBody::addTorque: the body must be in a scene and not kinematic.");
        return;
    }
    const btVector3 vector = kit::ToBullet(torque);
    switch (mode)
    {
    case PxForceMode::eIMPULSE:
        m_Body->applyTorqueImpulse(vector);
        break;
    case PxForceMode::eVELOCITY_CHANGE:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + vector);
        break;
    case PxForceMode::eACCELERATION:
    {
        // The torque that gives this angular acceleration: the world inertia times it.
        const PxQuat frame = (getGlobalPose() * m_CenterOfMassPose).q;
        // m_Inertia is diagonal only in the mass frame, so the vector is rotated into it, scaled
        // per axis and rotated back. With no rotation and inertia (1, 1, 3), an acceleration of
        // (0, 0, 2) needs the torque (0, 0, 6).
        const PxVec3 local = frame.rotateInv(torque).multiply(m_Inertia);
        m_Body->applyTorque(kit::ToBullet(frame.rotate(local)));
        break;
    }
    default:
        m_Body->applyTorque(vector);
        break;
    }
    if (autowake)
        m_Body->activate(true);
}

void PxRigidBody::clearForce()
{
    m_Body->clearForces();
}

void PxRigidBody::setRigidBodyFlag(PxRigidBodyFlag::Enum flag, bool value)
{
    PxRigidBodyFlags flags = m_BodyFlags;
    if (value)
        flags.set(flag);
    else
        flags.clear(flag);
    // Going through the full setter applies the same checks and change handling to a single flag.
    setRigidBodyFlags(flags);
}

void PxRigidBody::setRigidBodyFlags(PxRigidBodyFlags flags)
{
    if (flags == m_BodyFlags)
        return;
    if (m_Scene != nullptr &&
        m_Scene->refuseWhileSimulating("PxRigidBody::setRigidBodyFlags", __FILE__, __LINE__))
        return;
    // Checked only when the kinematic flag is being removed, and before anything is stored, so a
    // refusal leaves the body as it was.
    if (m_BodyFlags.isSet(PxRigidBodyFlag::eKINEMATIC) && !flags.isSet(PxRigidBodyFlag::eKINEMATIC) &&
        holdsTriangleMeshSimulationShape())
    {
        PX_REPORT(
            PxErrorCode::eINVALID_PARAMETER,
            "PxRigidBody::setRigidBodyFlags: a triangle mesh can only be a simulation shape of a static or "
            "kinematic actor.");
        return;
    }
    const PxRigidBodyFlags previous = m_BodyFlags;
    // Must be stored before the notification: bodyFlagsChanged compares the previous flags with
    // the current state.
    m_BodyFlags = flags;
    bodyFlagsChanged(previous);
}

// A triangle mesh without the simulation flag does not count, so it does not stop a body from
// becoming dynamic.
bool PxRigidBody::holdsTriangleMeshSimulationShape() const
{
    for (const PxShape* shape : m_Shapes)
        if (shape->getGeometryType() == PxGeometryType::eTRIANGLEMESH &&
            shape->getFlags().isSet(PxShapeFlag::eSIMULATION_SHAPE))
            return true;
    return false;
}

PxRigidDynamic::PxRigidDynamic(const PxTransform& pose) : PxRigidBody(pose)
{
    // A new btRigidBody has its own damping and sleeping defaults, so the members' starting values
    // must be pushed once here.
    m_Body->setDamping(BulletDamping(m_LinearDamping), BulletDamping(m_AngularDamping));
    applySleepThreshold();
}

PxRigidDynamic::~PxRigidDynamic()
{
    // The shapes end with the actor; the body must no longer refer to their Bullet shapes.
    m_Body->setCollisionShape(m_NoShape.get());
    // m_RetiredShapes holds owning raw pointers; those not yet freed by synchronizeShapes are
    // freed here.
    for (btCollisionShape* retired : m_RetiredShapes)
        delete retired;
}

// With Bullet's default filter, group and mask 0 match nothing, so a body without parts forms no
// pairs.
short PxRigidDynamic::collisionGroup() const
{
    if (m_Body->getCollisionShape() == m_NoShape.get())
        return 0;
    return static_cast<short>(isKinematic() ? kit::kKinematicGroup : kit::kDynamicGroup);
}

short PxRigidDynamic::collisionMask() const
{
    // Uses the same test as collisionGroup, so both drop to 0 together.
    if (m_Body->getCollisionShape() == m_NoShape.get())
        return 0;
    return static_cast<short>(isKinematic() ? kit::kStaticMask : kit::kDynamicMask);
}

// Rebuilds the collision shape from the shapes that are body parts. The body leaves the world
// meanwhile, because Bullet's cached pairs and contacts belong to the old shape, and its filter
// group and mask are fixed when it is added.
void PxRigidDynamic::synchronizeShapes()
{
    kit::SceneSimulation* simulation = m_Scene != nullptr ? &m_Scene->simulation() : nullptr;
    const bool wasInWorld = m_InWorld;
    if (wasInWorld)
        simulation->removeBodyFromWorld(*this);

    std::vector<PxShape*> parts;
    for (PxShape* shape : m_Shapes)
        if (shape->isBodyPart())
            parts.push_back(shape);
    const PxTransform toCenterOfMass = m_CenterOfMassPose.getInverse();
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* bodyShape = m_NoShape.get();
    // A lone part sitting exactly at the centre of mass needs no compound. With the centre of mass
    // at (0, 1, 0), a part at (0, 1, 0) is used directly, while one at the origin becomes a
    // compound child at (0, -1, 0).
    if (parts.size() == 1 && toCenterOfMass * parts[0]->getLocalPose() == PxTransform())
        bodyShape = parts[0]->bulletShape();
    else if (!parts.empty())
    {
        // The compound only refers to its children's shapes and does not delete them.
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (PxShape* part : parts)
            compound->addChildShape(kit::ToBullet(toCenterOfMass * part->getLocalPose()),
                                    part->bulletShape());
        bodyShape = compound.get();
    }
    // The order matters: the body takes the new shape first, then the old compound goes, and only
    // then the retired shapes that either may have referred to.
    m_Body->setCollisionShape(bodyShape);
    m_Compound = std::move(compound);
    for (btCollisionShape* retired : m_RetiredShapes)
        delete retired;
    m_RetiredShapes.clear();
    // The sweep sizes depend on which shapes are body parts, so they are worked out again.
    applyContinuousDetection();
    m_ShapesChanged = false;

    if (wasInWorld)
    {
        simulation->addBodyToWorld(*this);
        // Leaving the world dropped the body's contacts; awake, it finds them again in the next step.
        if (!isKinematic())
            m_Body->activate(true);
    }
}

// Shapes with a collision object of their own are not moved by Bullet along with the body, so they
// are placed here from the actor pose, without the centre-of-mass offset.
void PxRigidDynamic::placeFollowers()
{
    if (m_Followers == 0)
        return;
    const int activation = m_Body->getActivationState();
    for (PxShape* shape : m_Shapes)
        if (btCollisionObject* object = shape->standaloneObject())
        {
            object->setWorldTransform(kit::ToBullet(getGlobalPose() * shape->getLocalPose()));
            // Followers copy only asleep or awake; a kinematic body's DISABLE_DEACTIVATION becomes
            // ACTIVE_TAG. Forcing is needed because setActivationState does not leave the disabled
            // states.
            object->forceActivationState(activation == ISLAND_SLEEPING ? ISLAND_SLEEPING : ACTIVE_TAG);
        }
}

// Only the world transform moves; the interpolation transform stays at the old pose. From that gap
// Bullet gets the velocity that contacts feel: 0.1 units in a 0.02 s step is 5 units per second.
void PxRigidDynamic::prepareStep()
{
    if (m_HasTarget)
        m_Body->setWorldTransform(kit::ToBullet(m_KinematicTarget * m_CenterOfMassPose));
}

void PxRigidDynamic::completeStep()
{
    if (m_HasTarget)
    {
        // Taking the target itself avoids rounding from a trip through the centre-of-mass frame. A
        // target serves one step and is then dropped.
        m_GlobalPose = m_KinematicTarget;
        m_PoseStale = false;
        m_HasTarget = false;
    }
    else if (m_Body->getActivationState() != ISLAND_SLEEPING || !m_WasSleeping)
        m_PoseStale = true;
    placeFollowers();
}

// Undoes the offset added by placeBody: a Bullet body at x = 11 with a centre of mass at local x =
// 1 gives an actor at x = 10. Const, because it only refreshes the cached pose.
void PxRigidDynamic::updatePoseFromSimulation() const
{
    const PxTransform body = kit::FromBullet(m_Body->getWorldTransform());
    m_GlobalPose = m_CenterOfMassPose == PxTransform() ? body : body * m_CenterOfMassPose.getInverse();
    m_PoseStale = false;
}

// Outside a scene only the Bullet transform needs updating. In one, the broadphase bounds must
// follow, or queries and pairs would still use the old place.
void PxRigidDynamic::poseChanged(bool autowake)
{
    placeBody();
    if (m_Scene == nullptr)
        return;
    if (m_InWorld)
        m_Scene->simulation().refreshBounds(*m_Body);
    // Followers must be moved before their bounds are refreshed below.
    placeFollowers();
    for (PxShape* shape : m_Shapes)
        if (btCollisionObject* object = shape->standaloneObject())
            m_Scene->simulation().refreshBounds(*object);
    if (autowake && !isKinematic())
        m_Body->activate(true);
}

void PxRigidDynamic::shapeAdded(PxShape& shape)
{
    m_ShapesChanged = true;
    if (m_Scene != nullptr)
        m_Scene->simulation().placeShape(shape);
}

// The scene is told first, while the shape is still in place; then the shape is unplaced, and last
// its Bullet shape is taken over by this actor.
void PxRigidDynamic::shapeRemoving(PxShape& shape, bool wakeOnLostTouch)
{
    m_ShapesChanged = true;
    if (m_Scene != nullptr)
    {
        m_Scene->simulation().shapeLeaving(shape, wakeOnLostTouch, false);
        m_Scene->simulation().unplaceShape(shape);
    }
    // The body's collision shape may still refer to the shape's Bullet shape: it ends at the next
    // synchronisation, when nothing refers to it any more.
    m_RetiredShapes.push_back(shape.takeBulletShape());
}

// A null retiredShape means the geometry stays and only the shape's placement is redone, as
// kinematicChanged needs.
void PxRigidDynamic::shapeChanged(PxShape& shape, btCollisionShape* retiredShape)
{
    if (retiredShape != nullptr)
        m_RetiredShapes.push_back(retiredShape);
    m_ShapesChanged = true;
    if (m_Scene != nullptr)
    {
        m_Scene->simulation().unplaceShape(shape);
        m_Scene->simulation().placeShape(shape);
    }
}

// A body part picks up its new local pose at the next synchronizeShapes; a standalone object can
// be moved right away.
void PxRigidDynamic::shapeMoved(PxShape& shape)
{
    m_ShapesChanged = true;
    if (btCollisionObject* object = shape.standaloneObject())
    {
        object->setWorldTransform(kit::ToBullet(shape.worldPose()));
        m_Scene->simulation().refreshBounds(*object);
    }
}

void PxRigidDynamic::bodyFlagsChanged(PxRigidBodyFlags previous)
{
    if (previous.isSet(PxRigidBodyFlag::eKINEMATIC) != isKinematic())
        kinematicChanged();
    // Runs even when the kinematic state is unchanged, since the CCD flag may be what changed.
    applyContinuousDetection();
}

// The body is taken out of the world and added again because its group and mask differ between
// kinematic and dynamic.
void PxRigidDynamic::kinematicChanged()
{
    const bool wasInWorld = m_InWorld;
    if (wasInWorld)
        m_Scene->simulation().removeBodyFromWorld(*this);
    // A target set before the switch must not be applied by the next step.
    m_HasTarget = false;
    applyMassProperties();
    if (isKinematic())
    {
        m_Body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        m_Body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Keeps Bullet from putting the kinematic body to sleep when it rests.
        m_Body->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        // Only a forced change leaves DISABLE_DEACTIVATION; activate then clears the idle timer.
        m_Body->forceActivationState(ACTIVE_TAG);
        m_Body->activate(true);
    }
    // Closes any gap between the two transforms, so the switch does not produce a velocity.
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    // The filter shader sees the kinematic bit: every pair of the actor is filtered again.
    for (PxShape* shape : m_Shapes)
    {
        shape->filteringChanged();
        shapeChanged(*shape, nullptr);
    }
    m_ShapesChanged = true;
    if (wasInWorld)
        m_Scene->simulation().addBodyToWorld(*this);
}

void PxRigidDynamic::applyGravity()
{
    if (m_ActorFlags.isSet(PxActorFlag::eDISABLE_GRAVITY))
    {
        // The flag stops the Bullet world from assigning its gravity when the body is added; the
        // next line clears the gravity the body already holds.
        m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    else
    {
        m_Body->setFlags(m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (m_Scene != nullptr)
            m_Body->setGravity(kit::ToBullet(m_Scene->getGravity()));
    }
}

// Sweeping needs both the body's and the scene's CCD flag. Otherwise the radius stays 0, and a
// zero motion threshold turns it off in Bullet.
void PxRigidDynamic::applyContinuousDetection()
{
    const bool enabled = m_BodyFlags.isSet(PxRigidBodyFlag::eENABLE_CCD) && m_Scene != nullptr &&
                         m_Scene->getFlags().isSet(PxSceneFlag::eENABLE_CCD);
    PxReal radius = 0.0f;
    if (enabled)
        for (PxShape* shape : m_Shapes)
            if (shape->isBodyPart())
            {
                const PxReal inner = kit::InnerRadiusOf(shape->getGeometry().any());
                // The smallest part decides, with 0 standing for no part yet. Inner radii of 0.5
                // and 0.2 give a threshold of 0.2 and a swept sphere of radius 0.1.
                radius = radius == 0.0f ? inner : std::min(radius, inner);
            }
    // Bullet sweeps a body that moves farther than its motion threshold in a step as a sphere.
    m_Body->setCcdMotionThreshold(radius);
    m_Body->setCcdSweptSphereRadius(0.5f * radius);
}

void PxRigidDynamic::actorFlagsChanged(PxActorFlags previous)
{
    if (previous.isSet(PxActorFlag::eDISABLE_GRAVITY) != m_ActorFlags.isSet(PxActorFlag::eDISABLE_GRAVITY))
        applyGravity();
}

// Nothing moves here: the target waits for prepareStep, and a later call before the step replaces
// it.
void PxRigidDynamic::setKinematicTarget(const PxTransform& destination)
{
    if (!destination.isSane())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidDynamic::setKinematicTarget: destination is not valid.");
        return;
    }
    if (!isKinematic() || m_Scene == nullptr)
    {
        PX_REPORT(PxErrorCode::eINVALID_OPERATION,
                  "PxRigidDynamic::setKinematicTarget: the body must be kinematic and in a scene.");
        return;
    }
    m_KinematicTarget = destination.getNormalized();
    m_HasTarget = true;
}

// When there is no pending target, the caller's argument is left untouched.
bool PxRigidDynamic::getKinematicTarget(PxTransform& target) const
{
    if (!m_HasTarget)
        return false;
    target = m_KinematicTarget;
    return true;
}

// A kinematic body is held at DISABLE_DEACTIVATION, so it reports false.
bool PxRigidDynamic::isSleeping() const
{
    return m_Body->getActivationState() == ISLAND_SLEEPING;
}

void PxRigidDynamic::wakeUp()
{
    if (!isKinematic())
        m_Body->activate(true);
}

void PxRigidDynamic::putToSleep()
{
    if (isKinematic())
        return;
    m_Body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_Body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Without this, forces gathered before the call would act once the body wakes.
    m_Body->clearForces();
    m_Body->setActivationState(ISLAND_SLEEPING);
}

void PxRigidDynamic::setLinearDamping(PxReal damping)
{
    if (!(damping >= 0.0f) || !std::isfinite(damping))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidDynamic::setLinearDamping: damping must be non-negative.");
        return;
    }
    m_LinearDamping = damping;
    // Bullet takes both dampings in one call, so the unchanged one is sent along.
    m_Body->setDamping(BulletDamping(m_LinearDamping), BulletDamping(m_AngularDamping));
}

void PxRigidDynamic::setAngularDamping(PxReal damping)
{
    if (!(damping >= 0.0f) || !std::isfinite(damping))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidDynamic::setAngularDamping: damping must be non-negative.");
        return;
    }
    m_AngularDamping = damping;
    m_Body->setDamping(BulletDamping(m_LinearDamping), BulletDamping(m_AngularDamping));
}

void PxRigidDynamic::setSolverIterationCounts(PxU32 minPositionIters, PxU32 minVelocityIters)
{
    // Both counts are checked before either is stored, so one bad value changes neither.
    if (minPositionIters < 1 || minPositionIters > 255 || minVelocityIters < 1 || minVelocityIters > 255)
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidDynamic::setSolverIterationCounts: counts must be between 1 and 255.");
        return;
    }
    m_PositionIterations = minPositionIters;
    m_VelocityIterations = minVelocityIters;
}

void PxRigidDynamic::getSolverIterationCounts(PxU32& minPositionIters, PxU32& minVelocityIters) const
{
    minPositionIters = m_PositionIterations;
    minVelocityIters = m_VelocityIterations;
}

void PxRigidDynamic::setSleepThreshold(PxReal threshold)
{
    // Rejecting negative values and NaN also keeps the square root in applySleepThreshold defined.
    if (!(threshold >= 0.0f) || !std::isfinite(threshold))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidDynamic::setSleepThreshold: threshold must be non-negative.");
        return;
    }
    m_SleepThreshold = threshold;
    applySleepThreshold();
}

void PxRigidDynamic::applySleepThreshold()
{
    // A mass-normalised kinetic energy E is reached at the speed sqrt(2 E); Bullet lets a body sleep below a
    // linear and an angular speed.
    const btScalar speed = std::sqrt(2.0f * m_SleepThreshold);
    // A threshold of 0.02 gives sqrt(0.04) = 0.2 for both speeds. With 0, Bullet's strict
    // comparison never counts the body as slow enough, so it does not fall asleep by itself.
    m_Body->setSleepingThresholds(speed, speed);
}
} // namespace physx
