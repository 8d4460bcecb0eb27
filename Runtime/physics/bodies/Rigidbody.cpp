/*
 * Keeps one PhysX dynamic actor in step with a component's saved settings and with the Transform
 * of its game object. AwakeFromLoad and Deactivate drive the life cycle through Create, which
 * builds the actor or swaps it for a new one when it must enter or leave the scene, and
 * ReleaseActor, which takes the colliders off before the actor goes. The setters store a value
 * first and pass it to the actor if there is one, so settings made without an actor are picked up
 * by the next Create. Mass, tensor and frozen axes meet in RecomputeMassProperties, which ends in
 * EnforceConstraints. Poses arrive through TransformChanged and ApplyRootMotion, both called from
 * message handlers registered at class initialization.
 */
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidBodyExt.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/RootMotionRecord.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/KitConversions.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr TransferMetaFlags kBodySimpleEditorFlag = 0x800;
constexpr TransferMetaFlags kConstraintsMetaFlags = 0x400001;
// The low byte of a shape's filter word0 survives when SupportedMessagesDidChange rewrites the
// contact report bits above it.
constexpr uint32_t kBodyLayerBits = 0xFF;
// Shapes read per batch when their notify bits change.
constexpr physx::PxU32 kShapeBatch = 8;
// Arrays of shape pointers up to this size live on the stack.
constexpr size_t kStackShapeBytes = 1999;
constexpr float kSmallestTensorComponent = 1.1920929e-7f;

// The test is exact, so even a tiny force counts as a force and wakes the body.
bool IsZero(const Vector3f& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

bool IsUnitQuaternion(const Quaternionf& q)
{
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        return false;
    // Lengths strictly between 0.99 and 1.01 pass, which leaves room for rounding. (0, 0, 0,
    // 1.005) is accepted, while (0, 0, 0, 1.02) and the all-zero quaternion are not.
    return std::fabs(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w) - 1.0f) < 0.01f;
}

// The kit mode of the engine modes 1 to 5; every other mode is a force.
physx::PxForceMode::Enum KitForceMode(int32_t mode)
{
    static constexpr physx::PxForceMode::Enum kModes[] = {
        physx::PxForceMode::eIMPULSE, physx::PxForceMode::eVELOCITY_CHANGE, physx::PxForceMode::eFORCE,
        physx::PxForceMode::eFORCE, physx::PxForceMode::eACCELERATION};
    // Mode 0 takes this path and becomes a plain force. Modes in range index the table from zero,
    // so 1 gives eIMPULSE and 5 gives eACCELERATION.
    if (mode < 1 || mode > 5)
        return physx::PxForceMode::eFORCE;
    return kModes[mode - 1];
}

// The force calls give velocity changes and accelerations as impulses and forces of the body's mass.
physx::PxForceMode::Enum ConvertForceMode(int32_t mode, float mass, Vector3f& vector)
{
    // The vector is scaled in place, so callers pass a copy and use it together with the returned
    // mode. With mass 2, a velocity change of (0, 10, 0) becomes an impulse of (0, 20, 0), which
    // PhysX divides by the mass to reach the same 10.
    const physx::PxForceMode::Enum kitMode = KitForceMode(mode);
    if (kitMode == physx::PxForceMode::eVELOCITY_CHANGE)
    {
        vector = vector * mass;
        return physx::PxForceMode::eIMPULSE;
    }
    if (kitMode == physx::PxForceMode::eACCELERATION)
    {
        vector = vector * mass;
        return physx::PxForceMode::eFORCE;
    }
    return kitMode;
}

uint32_t ContactReportBits(int32_t mask)
{
    // Bit 0 wins over bit 1, so a mask of 3 gives the same result as a mask of 1. Both results
    // leave the low byte clear and can't disturb the bits kept by kBodyLayerBits.
    if ((mask & 1) != 0)
        return 0x21C00;
    if ((mask & 2) != 0)
        return 0x21400;
    return 0;
}

// The actor's shapes, in a buffer on the stack while small.
class ShapeList
{
public:
    explicit ShapeList(const physx::PxRigidActor& actor) : m_Count(actor.getNbShapes())
    {
        // With 8-byte pointers the stack array has 249 slots, and 248 shapes still use it: 248 * 8
        // + 15 is exactly 1999. From 249 shapes on, the list moves to the heap.
        if (m_Count * sizeof(physx::PxShape*) + 15 > kStackShapeBytes)
        {
            m_Heap.resize(m_Count);
            m_Shapes = m_Heap.data();
        }
        actor.getShapes(m_Shapes, m_Count, 0);
    }
    physx::PxU32 Count() const { return m_Count; }
    // The index isn't checked; callers stay below Count().
    physx::PxShape* operator[](physx::PxU32 index) const { return m_Shapes[index]; }

private:
    physx::PxU32 m_Count;
    physx::PxShape* m_Stack[kStackShapeBytes / sizeof(physx::PxShape*)];
    // Points into the object itself while the stack buffer is in use, so a member-wise copy would
    // still refer to the first object's buffer.
    physx::PxShape** m_Shapes = m_Stack;
    dynamic_array<physx::PxShape*> m_Heap{kMemTempAlloc};
};

// The cast relies on the handler being registered for Rigidbody's class ID only.
void HandleBodyTransformChanged(Component* component, int32_t, MessageData& data)
{
    static_cast<Rigidbody*>(component)->TransformChanged(data.GetData<uint32_t>());
}

void HandleAnimatorMoveBuiltin(Component* component, int32_t, MessageData& data)
{
    // A message without a record is ignored.
    if (auto* record = data.GetData<RootMotionRecord*>())
        static_cast<Rigidbody*>(component)->ApplyRootMotion(*record);
}

void InitializeRigidbodyClass()
{
    RegisterMessageCallback(Rigidbody::kClassID, Messages::OnTransformChanged, &HandleBodyTransformChanged,
                            kMessageParameterInt);
    RegisterMessageCallback(Rigidbody::kClassID, Messages::OnAnimatorMoveBuiltin, &HandleAnimatorMoveBuiltin,
                            kMessageParameterAnimatorMove);
}

// Reaches the colliders of the whole hierarchy below the object, not just those whose shapes sit
// on the actor now. A null object or one without a Transform is skipped.
void SendForceRecreateCollider(GameObject* gameObject)
{
    if (gameObject == nullptr || gameObject->GetTransformComponent() == nullptr)
        return;
    MessageData none;
    gameObject->GetTransformComponent()->SendMessageToHierarchy(Messages::ForceRecreateCollider, none);
}
} // namespace

void WakeUpActor(physx::PxRigidDynamic* actor)
{
    // PhysX accepts wakeUp only for a non-kinematic actor that is in a scene, so all three
    // conditions have to hold before the call.
    if (actor != nullptr && !actor->isKinematic() && actor->getScene() != nullptr)
        actor->wakeUp();
}

Rigidbody::Rigidbody(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_OrderingNode(this)
{
}

Rigidbody::~Rigidbody()
{
    // Only the interpolation record is freed here. The actor is released earlier, by
    // CleanupBeforeDestroy.
    FreeInterpolationRecord();
}

void Rigidbody::FreeInterpolationRecord()
{
    if (m_Interpolation == nullptr)
        return;
    OXLEN_DELETE(m_Interpolation, kMemPhysics);
    m_Interpolation = nullptr;
}

template <typename TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", kBodySimpleEditorFlag);
    transfer.Transfer(m_Drag, "m_Drag", kBodySimpleEditorFlag);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kBodySimpleEditorFlag);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kBodySimpleEditorFlag);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    // The flags before this are single bytes, so the stream is padded before the next wider value.
    // The order of the transfers is part of the data layout.
    transfer.Align();
    // Version 1 data holds one bool instead of the constraint mask. It turns into either all the
    // kFreezeRotation bits or 0, so no position axis is frozen after loading such data.
    if (transfer.IsOldVersion(1))
    {
        bool freezeRotation = (m_Constraints & kFreezeRotation) == kFreezeRotation;
        transfer.Transfer(freezeRotation, "m_FreezeRotation");
        m_Constraints = freezeRotation ? kFreezeRotation : 0;
    }
    else
        transfer.Transfer(m_Constraints, "m_Constraints", kConstraintsMetaFlags);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

OXLEN_DEFINE_TRANSFER(Rigidbody)

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Loaded data bypasses SetMass, so the lower bound is applied here as well.
    m_Mass = std::max(m_Mass, kMinimumMass);
}

void Rigidbody::Create(bool active)
{
    // An actor already in the wanted state is kept. In all other cases a new actor is built, and
    // if that can't be done the present one stays untouched.
    if (m_Actor != nullptr && m_InScene == active)
        return;
    physx::PxPhysics* physics = GetPhysXPhysics();
    physx::PxScene* scene = GetPhysXScene();
    PhysicsManager* manager = FindPhysicsManager();
    if (physics == nullptr || scene == nullptr || manager == nullptr)
        return;
    physx::PxRigidDynamic* actor = physics->createRigidDynamic(physx::PxTransform());
    if (actor == nullptr)
        return;
    actor->setSolverIterationCounts(static_cast<physx::PxU32>(manager->GetSolverIterationCount()), 1);
    actor->setSleepThreshold(manager->GetSleepThreshold());
    // Lets code that gets hold of the actor find its way back to this component.
    actor->userData = this;

    if (m_Actor != nullptr)
    {
        // Everything worth carrying over is read now, because ReleaseActor destroys the old actor.
        const physx::PxTransform centerOfMass = m_Actor->getCMassLocalPose();
        const physx::PxVec3 tensor = m_Actor->getMassSpaceInertiaTensor();
        const Vector3f velocity = ToVector3f(m_Actor->getLinearVelocity());
        const Vector3f angularVelocity = ToVector3f(m_Actor->getAngularVelocity());
        physx::PxU32 positionIterations = 0, velocityIterations = 0;
        m_Actor->getSolverIterationCounts(positionIterations, velocityIterations);
        const float sleepThreshold = m_Actor->getSleepThreshold();
        ReleaseActor(true);
        m_Actor = actor;
        m_InScene = active;
        // Only mass properties that were set by hand are copied. The three setters clear
        // m_ImplicitMass, so calling them without this check would end the automatic calculation
        // for good.
        if (!m_ImplicitMass)
        {
            SetCenterOfMass(ToVector3f(centerOfMass.p));
            SetInertiaTensorRotation(ToQuaternionf(centerOfMass.q));
            SetInertiaTensor(ToVector3f(tensor));
        }
        SetVelocity(velocity);
        SetAngularVelocity(angularVelocity);
        m_Actor->setSolverIterationCounts(positionIterations, 1);
        m_Actor->setSleepThreshold(sleepThreshold);
        // A new actor starts out dynamic, so for a kinematic body this does the full switch,
        // including the message to the colliders. SetMass follows so that the mass properties are
        // worked out for the final state.
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->setAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity);
    }
    else
    {
        m_Actor = actor;
        m_InScene = active;
        // First creation goes straight to the actor without waking it, recomputing its mass or
        // sending messages. The unit tensor stands until RecomputeMassProperties replaces it.
        m_Actor->setMassSpaceInertiaTensor(physx::PxVec3(1.0f, 1.0f, 1.0f));
        m_Actor->setMass(m_Mass);
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->setAngularDamping(m_AngularDrag);
        m_Actor->setActorFlag(physx::PxActorFlag::eDISABLE_GRAVITY, !m_UseGravity);
        m_Actor->setRigidBodyFlag(physx::PxRigidBodyFlag::eKINEMATIC, m_IsKinematic);
    }
    if (active)
    {
        // The actor joins the scene only after its settings are in place. The contact report bits
        // are then written to the shapes it has by now.
        scene->addActor(*m_Actor);
        if (GetGameObject() != nullptr)
            SupportedMessagesDidChange(GetGameObject()->GetSupportedMessages());
    }
    // ReleaseActor frees the record during a swap, so it has to be built again for the new actor.
    UpdateInterpolationRecord();
}

void Rigidbody::ReleaseActor(bool reattachColliders)
{
    if (m_Actor != nullptr)
    {
        // The colliders are collected first, since cleaning one up can change the actor's shape
        // list while it is being walked. The inner scope gives back the shape buffer before that
        // work starts.
        dynamic_array<Collider*> colliders(kMemTempAlloc);
        {
            const ShapeList shapes(*m_Actor);
            colliders.reserve(shapes.Count());
            for (physx::PxU32 i = 0; i < shapes.Count(); ++i)
                if (auto* collider = static_cast<Collider*>(shapes[i]->userData))
                    colliders.push_back(collider);
        }
        for (Collider* collider : colliders)
            collider->Cleanup();
        if (m_InScene && m_Actor->getScene() != nullptr)
            m_Actor->getScene()->removeActor(*m_Actor, true);
        m_Actor->release();
        // Cleared before the colliders are attached again, so none of them can reach the released
        // actor through this body.
        m_Actor = nullptr;
        if (reattachColliders)
            for (Collider* collider : colliders)
                collider->RecreateIgnoring(this);
        FreeInterpolationRecord();
        // Without an actor there is nothing left to apply, so the applied values catch up with the
        // configured ones.
        m_AppliedCollisionDetection = m_CollisionDetection;
        m_AppliedDetectCollisions = m_DetectCollisions;
    }
    // Runs even without an actor. After a swap in Create the node stays unlinked until
    // UpdateOrdering links it again.
    m_OrderingNode.Unlink();
}

void Rigidbody::RecomputeMassProperties()
{
    if (m_Actor == nullptr)
        return;
    // Forces don't move a kinematic actor, so its tensor and center of mass can wait.
    // SetIsKinematic calls this method again when the body turns dynamic.
    if (m_Actor->isKinematic())
    {
        m_Actor->setMass(m_Mass);
        return;
    }
    if (!m_ImplicitMass)
        return;
    // Trigger shapes add no mass. If there are no other shapes, PhysX has nothing to derive a
    // tensor from, and the body gets a unit tensor around its own origin.
    bool anySolid = false;
    {
        const ShapeList shapes(*m_Actor);
        for (physx::PxU32 i = 0; i < shapes.Count(); ++i)
            anySolid = anySolid || !shapes[i]->getFlags().isSet(physx::PxShapeFlag::eTRIGGER_SHAPE);
    }
    if (anySolid)
        physx::PxRigidBodyExt::setMassAndUpdateInertia(*m_Actor, m_Mass, nullptr, false);
    else
    {
        m_Actor->setMass(m_Mass);
        m_Actor->setCMassLocalPose(physx::PxTransform(physx::PxVec3(0.0f), m_Actor->getCMassLocalPose().q));
        m_Actor->setMassSpaceInertiaTensor(physx::PxVec3(1.0f, 1.0f, 1.0f));
    }
    // This has to come last: the calculation above fills in every tensor axis, and
    // EnforceConstraints sets the frozen ones back to zero.
    if (m_Constraints != 0)
        EnforceConstraints();
}

void Rigidbody::EnforceConstraints()
{
    if (m_Actor == nullptr || GetGameObject() == nullptr)
        return;
    const physx::PxTransform centerOfMass = m_Actor->getCMassLocalPose();
    const physx::PxTransform pose = m_Actor->getGlobalPose();
    Vector3f position;
    Quaternionf rotation;
    GetGameObject()->GetTransformComponent()->GetPositionAndRotation(position, rotation);
    physx::PxVec3 velocity = m_Actor->getLinearVelocity();

    // Both centers of mass are in world space, one from the actor's pose and one from the
    // Transform. Freezing works on the center of mass because that is the point the linear
    // velocity belongs to.
    const physx::PxVec3 actorCenter = pose.transform(centerOfMass.p);
    const physx::PxVec3 transformCenter = ToPxVec3(position) + ToPxQuat(rotation).rotate(centerOfMass.p);
    physx::PxVec3 center = actorCenter;
    const int32_t positionBits[] = {kFreezePositionX, kFreezePositionY, kFreezePositionZ};
    for (physx::PxU32 axis = 0; axis < 3; ++axis)
    {
        if ((m_Constraints & positionBits[axis]) == 0)
            continue;
        // A frozen axis goes back to where the Transform puts it. With Y frozen, no rotation, a
        // local center at y 0.5, the actor at 2.1 and the Transform at 2.0, the center moves from
        // 2.6 to 2.5 and the actor ends up at 2.0.
        center[axis] = transformCenter[axis];
        velocity[axis] = 0.0f;
    }
    if (!m_Actor->isKinematic())
        m_Actor->setLinearVelocity(velocity, false);

    // The tensor is given along the axes of mass space, so the angular velocity is turned into
    // that frame before single axes are cleared and turned back afterwards.
    const physx::PxQuat massFrame = pose.q * centerOfMass.q;
    if ((m_Constraints & kFreezeRotation) != 0)
    {
        physx::PxVec3 angular = massFrame.rotateInv(m_Actor->getAngularVelocity());
        physx::PxVec3 tensor = m_Actor->getMassSpaceInertiaTensor();
        const int32_t rotationBits[] = {kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ};
        bool changed = false;
        for (physx::PxU32 axis = 0; axis < 3; ++axis)
        {
            // An axis that is already zero is skipped, so repeated calls change nothing and don't
            // wake the body.
            if ((m_Constraints & rotationBits[axis]) == 0 || !(tensor[axis] > 0.0f))
                continue;
            // PhysX treats a zero component as infinite inertia, so no torque or contact can turn
            // the body about this axis.
            tensor[axis] = 0.0f;
            angular[axis] = 0.0f;
            changed = true;
        }
        if (changed)
        {
            m_Actor->setMassSpaceInertiaTensor(tensor);
            if (!m_Actor->isKinematic())
                m_Actor->setAngularVelocity(massFrame.rotate(angular), true);
        }
    }
    // Multiplying by the conjugate takes the mass rotation out again and leaves the actor's own
    // rotation. Subtracting the rotated local center then turns the center of mass back into the
    // actor's origin.
    const physx::PxQuat corrected = massFrame * centerOfMass.q.getConjugate();
    m_Actor->setGlobalPose(physx::PxTransform(center - corrected.rotate(centerOfMass.p), corrected), false);
}

float Rigidbody::GetMass() const
{
    // The actor's value wins while there is one; the stored mass only stands in for it.
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = std::clamp(mass, kMinimumMass, kMaximumMass);
    if (m_Actor == nullptr)
        return;
    // An automatic tensor depends on the mass and is rebuilt with it. A tensor set by hand stays
    // as it is.
    if (m_ImplicitMass)
        RecomputeMassProperties();
    else
        m_Actor->setMass(m_Mass);
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

void Rigidbody::SetConstraints(int32_t constraints)
{
    if (constraints == m_Constraints)
        return;
    // Wakes the body only if some axis is released, since a sleeping body would otherwise stay
    // where it is. Going from 6 to 2 releases bit 4 and wakes it; going from 6 to 14 only adds a
    // bit and doesn't.
    if ((m_Constraints & ~constraints) != 0)
        WakeUpActor(m_Actor);
    m_Constraints = constraints;
    RecomputeMassProperties();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    // Stored before the check, so that Create finds the value even if there is no actor yet.
    m_IsKinematic = kinematic;
    if (m_Actor == nullptr || m_Actor->isKinematic() == kinematic)
        return;
    if (kinematic)
    {
        // The order differs between the two directions. PhysX allows simulated triangle meshes on
        // kinematic actors but not on dynamic ones, so the flag is set before the colliders
        // rebuild here, and cleared only after they have rebuilt in the other branch.
        m_Actor->setRigidBodyFlag(physx::PxRigidBodyFlag::eKINEMATIC, true);
        if (m_InScene)
            SendForceRecreateCollider(GetGameObject());
    }
    else
    {
        if (m_InScene)
            SendForceRecreateCollider(GetGameObject());
        m_Actor->setRigidBodyFlag(physx::PxRigidBodyFlag::eKINEMATIC, false);
    }
    UpdateInterpolationRecord();
    RecomputeMassProperties();
    // Read back from the actor, because PhysX can refuse the change and the field has to match the
    // real state.
    m_IsKinematic = m_Actor->isKinematic();
    m_State &= ~kTransformDrivenBit;
    if (!m_IsKinematic)
        WakeUpActor(m_Actor);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (m_Actor != nullptr)
    {
        // A sleeping body wouldn't start to fall just because gravity is switched on.
        if (useGravity)
            WakeUpActor(m_Actor);
        m_Actor->setActorFlag(physx::PxActorFlag::eDISABLE_GRAVITY, !useGravity);
    }
    m_UseGravity = useGravity;
}

void Rigidbody::RecreateAttachedColliders()
{
    if (m_Actor == nullptr)
        return;
    // The list is copied first, since ReCreate can change the shapes of the actor.
    dynamic_array<Collider*> colliders(kMemTempAlloc);
    {
        const ShapeList shapes(*m_Actor);
        for (physx::PxU32 i = 0; i < shapes.Count(); ++i)
            if (auto* collider = static_cast<Collider*>(shapes[i]->userData))
                colliders.push_back(collider);
    }
    for (Collider* collider : colliders)
        collider->ReCreate();
}

void Rigidbody::SetCollisionDetectionMode(int32_t mode)
{
    // Compared with the applied mode, not the stored one. Loading writes m_CollisionDetection
    // directly and AwakeFromLoad then passes that same field in, so a loaded 2 against an applied
    // 0 still rebuilds the colliders.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    RecreateAttachedColliders();
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (detect == m_AppliedDetectCollisions)
        return;
    m_DetectCollisions = detect;
    m_AppliedDetectCollisions = detect;
    RecreateAttachedColliders();
}

void Rigidbody::SetInterpolation(uint8_t mode)
{
    m_Interpolate = mode;
    UpdateInterpolationRecord();
}

void Rigidbody::SetCenterOfMass(const Vector3f& position)
{
    // From here on RecomputeMassProperties leaves a dynamic body's center of mass and tensor
    // alone. The rotation part of the mass frame is kept.
    m_ImplicitMass = false;
    if (m_Actor != nullptr)
        m_Actor->setCMassLocalPose(physx::PxTransform(ToPxVec3(position), m_Actor->getCMassLocalPose().q));
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    m_ImplicitMass = false;
    if (m_Actor != nullptr)
        m_Actor->setCMassLocalPose(physx::PxTransform(m_Actor->getCMassLocalPose().p, ToPxQuat(rotation)));
}

void Rigidbody::SetInertiaTensor(const Vector3f& tensor)
{
    m_ImplicitMass = false;
    // Written as a negated test so that NaN components are refused too.
    if (!(tensor.x > kSmallestTensorComponent && tensor.y > kSmallestTensorComponent &&
          tensor.z > kSmallestTensorComponent))
    {
        ErrorStringObject("Inertia tensor must be larger then zero in all coordinates.", GetInstanceID());
        return;
    }
    if (m_Actor != nullptr)
        m_Actor->setMassSpaceInertiaTensor(ToPxVec3(tensor));
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? ToVector3f(m_Actor->getLinearVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor == nullptr)
        return;
    // Components along frozen world axes are dropped. With Y frozen, (3, 2, 1) is applied as (3,
    // 0, 1).
    Vector3f frozen = velocity;
    if ((m_Constraints & kFreezePositionX) != 0)
        frozen.x = 0.0f;
    if ((m_Constraints & kFreezePositionY) != 0)
        frozen.y = 0.0f;
    if ((m_Constraints & kFreezePositionZ) != 0)
        frozen.z = 0.0f;
    m_Actor->setLinearVelocity(ToPxVec3(frozen), true);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? ToVector3f(m_Actor->getAngularVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor == nullptr)
        return;
    Vector3f frozen = velocity;
    if ((m_Constraints & kFreezeRotationX) != 0)
        frozen.x = 0.0f;
    if ((m_Constraints & kFreezeRotationY) != 0)
        frozen.y = 0.0f;
    if ((m_Constraints & kFreezeRotationZ) != 0)
        frozen.z = 0.0f;
    m_Actor->setAngularVelocity(ToPxVec3(frozen), true);
}

Vector3f Rigidbody::GetPosition() const
{
    // Without an actor this is the origin, not the position of the Transform.
    return m_Actor != nullptr ? ToVector3f(m_Actor->getGlobalPose().p) : Vector3f(0.0f, 0.0f, 0.0f);
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? ToQuaternionf(m_Actor->getGlobalPose().q) : Quaternionf::Identity();
}

bool Rigidbody::IsSleeping() const
{
    // A body without an actor counts as asleep.
    return m_Actor == nullptr || m_Actor->isSleeping();
}

void Rigidbody::SetActorPose(const Vector3f& position, const Quaternionf& rotation)
{
    // Callers make sure that m_Actor isn't null. The pose is set at once, without a sweep, and the
    // body is woken.
    m_Actor->setGlobalPose(physx::PxTransform(ToPxVec3(position), ToPxQuat(rotation)), true);
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    const Quaternionf rotation = ToQuaternionf(m_Actor->getGlobalPose().q);
    if (m_Actor->isKinematic())
    {
        // The target moves along with the pose, or one set earlier would pull the body back in the
        // next step. Clearing the bit records that the pose no longer comes from the Transform.
        SetKinematicTargetPosition(position);
        m_State &= ~kTransformDrivenBit;
    }
    else if (m_Interpolation != nullptr)
        m_Interpolation->skip = 1;
    SetActorPose(position, rotation);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        ErrorStringObject("Rotation quaternions must be unit length.", GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    const Vector3f position = ToVector3f(m_Actor->getGlobalPose().p);
    if (m_Actor->isKinematic())
    {
        SetKinematicTargetRotation(rotation);
        m_State &= ~kTransformDrivenBit;
    }
    else if (m_Interpolation != nullptr)
        m_Interpolation->skip = 1;
    SetActorPose(position, rotation);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        ErrorStringObject("Rotation quaternions must be unit length.", GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    if (m_Actor->isKinematic())
    {
        // A kinematic body gets only a target and turns there during the next simulation step,
        // unlike in SetRotation, which also changes the pose at once.
        SetKinematicTargetRotation(rotation);
        m_State &= ~kTransformDrivenBit;
        return;
    }
    // A dynamic body is turned at once, but the interpolation record isn't marked to skip as it is
    // in SetRotation.
    SetActorPose(ToVector3f(m_Actor->getGlobalPose().p), rotation);
}

void Rigidbody::SetKinematicTarget(const Vector3f& position, const Quaternionf& rotation)
{
    // PhysX takes targets only for actors in a scene. The callers also check that the body is
    // kinematic.
    if (m_Actor == nullptr || !m_InScene)
        return;
    m_Actor->setKinematicTarget(physx::PxTransform(ToPxVec3(position), ToPxQuat(rotation)));
}

void Rigidbody::SetKinematicTargetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr || !m_InScene)
        return;
    physx::PxTransform target;
    // Starting from a pending target lets a position and a rotation set in the same step add up.
    // If there is none, the part not being set comes from the current pose.
    if (!m_Actor->getKinematicTarget(target))
        target = m_Actor->getGlobalPose();
    target.p = ToPxVec3(position);
    m_Actor->setKinematicTarget(target);
}

void Rigidbody::SetKinematicTargetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr || !m_InScene)
        return;
    physx::PxTransform target;
    if (!m_Actor->getKinematicTarget(target))
        target = m_Actor->getGlobalPose();
    target.q = ToPxQuat(rotation);
    m_Actor->setKinematicTarget(target);
}

void Rigidbody::AddForce(const Vector3f& force, int32_t mode)
{
    // A zero force is dropped early so that it doesn't wake a sleeping body. Kinematic actors and
    // actors outside a scene can't take forces.
    if (m_Actor == nullptr || !m_InScene || IsZero(force) || m_Actor->isKinematic())
        return;
    Vector3f vector = force;
    const physx::PxForceMode::Enum kitMode = ConvertForceMode(mode, m_Mass, vector);
    m_Actor->addForce(ToPxVec3(vector), kitMode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int32_t mode)
{
    if (m_Actor == nullptr || !m_InScene || IsZero(force) || m_Actor->isKinematic())
        return;
    Vector3f vector = force;
    const physx::PxForceMode::Enum kitMode = ConvertForceMode(mode, m_Mass, vector);
    // Applied at the center of mass, so the force adds no spin. This helper takes only forces and
    // impulses, which is why the mode is converted first.
    physx::PxRigidBodyExt::addLocalForceAtLocalPos(*m_Actor, ToPxVec3(vector), m_Actor->getCMassLocalPose().p,
                                                   kitMode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int32_t mode)
{
    if (m_Actor == nullptr || !m_InScene || IsZero(torque) || m_Actor->isKinematic())
        return;
    // The mode isn't converted as for forces: PhysX handles angular accelerations and velocity
    // changes with the inertia tensor, and the mass would be the wrong factor.
    m_Actor->addTorque(ToPxVec3(torque), KitForceMode(mode), true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int32_t mode)
{
    if (m_Actor == nullptr)
        return;
    // Turned from the actor's axes to world axes; AddTorque does the remaining checks.
    AddTorque(ToVector3f(m_Actor->getGlobalPose().q.rotate(ToPxVec3(torque))), mode);
}

void Rigidbody::TransformChanged(uint32_t changeBits)
{
    if (m_Actor == nullptr || GetGameObject() == nullptr)
        return;
    const bool kinematic = m_Actor->isKinematic();
    const PhysicsManager* manager = FindPhysicsManager();
    // A moving dynamic body ignores Transform changes while the manager has these messages
    // switched off. Sleeping and kinematic bodies still follow them.
    if (!kinematic && manager != nullptr && !manager->GetTransformMessagesEnabled() && !m_Actor->isSleeping())
        return;
    // A scale change counts as a change of both position and rotation. If none of the three bits
    // is set, nothing is done.
    const bool both =
        (changeBits & kScaleChanged) != 0 ||
        (changeBits & (kPositionChanged | kRotationChanged)) == (kPositionChanged | kRotationChanged);
    const bool positionOnly = !both && (changeBits & kPositionChanged) != 0;
    const bool rotationOnly = !both && (changeBits & kRotationChanged) != 0;
    if (!both && !positionOnly && !rotationOnly)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetGameObject()->GetTransformComponent()->GetPositionAndRotation(position, rotation);
    const physx::PxTransform actorPose = m_Actor->getGlobalPose();
    // The part that didn't change is taken from the actor, so that the simulated value isn't
    // overwritten by the Transform's.
    if (positionOnly)
        rotation = ToQuaternionf(actorPose.q);
    if (rotationOnly)
        position = ToVector3f(actorPose.p);
    if (kinematic)
    {
        constexpr uint32_t kTargetOnly = 0x10;
        // With this bit set the pose is left alone and the body travels to the target in the
        // simulation. Without it the body jumps there and the target is set to match.
        if ((changeBits & kTargetOnly) == 0)
            SetActorPose(position, rotation);
        if (both)
            SetKinematicTarget(position, rotation);
        else if (positionOnly)
            SetKinematicTargetPosition(position);
        else
            SetKinematicTargetRotation(rotation);
        m_State |= kTransformDrivenBit;
        return;
    }
    SetActorPose(position, rotation);
    if (m_Interpolation != nullptr)
        m_Interpolation->skip = 1;
}

void Rigidbody::ApplyRootMotion(RootMotionRecord& record)
{
    // The handled flag makes sure that a record moves the body only once.
    if (m_Actor == nullptr || record.handled)
        return;
    if (m_Actor->isKinematic())
    {
        SetPosition(ToVector3f(m_Actor->getGlobalPose().p) + record.deltaPosition);
        SetRotation(record.targetRotation);
    }
    else
    {
        const physx::PxQuat rotation = m_Actor->getGlobalPose().q;
        const physx::PxVec3 current = rotation.rotateInv(m_Actor->getLinearVelocity());
        const float delta = GetTimeManager().GetDeltaTime();
        // Turns the motion of one frame into a velocity: 0.1 units in 0.02 seconds is 5 units per
        // second. Steps of 1e-5 seconds or less use a factor of 1 to avoid a division by almost
        // zero.
        const float inverseDelta = delta > 1e-5f ? 1.0f / delta : 1.0f;
        const physx::PxVec3 wanted = rotation.rotateInv(ToPxVec3(record.deltaPosition * inverseDelta));
        const float weight = record.gravityWeight;
        // Blended in the body's own frame, so y is its own up axis. Weight 1 keeps the present
        // vertical speed and weight 0 takes the animated one: with -4 present, 2 animated and
        // weight 0.25 the result is -1 + 1.5 = 0.5.
        const physx::PxVec3 local(wanted.x, current.y * weight + wanted.y * (1.0f - weight), wanted.z);
        if (!m_Actor->getActorFlags().isSet(physx::PxActorFlag::eDISABLE_GRAVITY))
            if (const PhysicsManager* manager = FindPhysicsManager())
                AddForce(manager->GetGravity() * -(1.0f - weight), 0);
        // Goes through SetVelocity so that frozen axes stay at zero.
        SetVelocity(ToVector3f(rotation.rotate(local)));
        MoveRotation(record.targetRotation);
    }
    record.handled = true;
}

void Rigidbody::SupportedMessagesDidChange(int32_t mask)
{
    if (m_Actor == nullptr)
        return;
    const uint32_t bits = ContactReportBits(mask);
    constexpr int32_t kTriggerStayMaskBit = 0x200;
    if ((mask & kTriggerStayMaskBit) != 0)
        if (PhysicsManager* manager = FindPhysicsManager())
            manager->PromotePairsOfRigidbody(this);
    physx::PxShape* shapes[kShapeBatch];
    const physx::PxU32 count = m_Actor->getNbShapes();
    for (physx::PxU32 start = 0; start < count; start += kShapeBatch)
    {
        // The last batch can be shorter: ten shapes are read as eight and then two.
        const physx::PxU32 fetched = m_Actor->getShapes(shapes, kShapeBatch, start);
        for (physx::PxU32 i = 0; i < fetched; ++i)
        {
            physx::PxFilterData data = shapes[i]->getSimulationFilterData();
            // The report bits are replaced, not added to, so reports that are no longer wanted
            // stop. A word0 of 0x21405 with bit 0 of the mask set becomes 0x21C05.
            data.word0 = (data.word0 & kBodyLayerBits) | bits;
            shapes[i]->setSimulationFilterData(data);
        }
    }
}

void Rigidbody::UpdateInterpolationRecord()
{
    PhysicsManager* manager = FindPhysicsManager();
    // A record exists only while interpolation is on and the actor is in the scene. Repeated calls
    // are harmless, since a present record is kept and is linked only if it isn't yet.
    if (m_Interpolate != 0 && m_InScene && m_Actor != nullptr && manager != nullptr)
    {
        if (m_Interpolation == nullptr)
            m_Interpolation = OXLEN_NEW(RigidbodyInterpolationRecord, kMemPhysics, this);
        if (!m_Interpolation->node.IsLinked())
            manager->LinkInterpolationRecord(*m_Interpolation);
        return;
    }
    FreeInterpolationRecord();
}

void Rigidbody::UpdateOrdering()
{
    // Unlinked first, so the node is never in two depth lists and a body outside the scene stays
    // in none.
    m_OrderingNode.Unlink();
    PhysicsManager* manager = FindPhysicsManager();
    if (!m_InScene || manager == nullptr || GetGameObject() == nullptr)
        return;
    manager->SetBodyDepth(GetGameObject()->GetTransformComponent()->GetHierarchyDepth(), m_OrderingNode);
}

void Rigidbody::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
    Create(active);
    if (m_Actor == nullptr)
        return;
    // Create returns early if the actor already fits, so fields changed by loading have to be
    // passed to it here.
    if ((mode & 1) == 0)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetDetectCollisions(m_DetectCollisions);
    }
    UpdateInterpolationRecord();
    if (active)
    {
        Vector3f position;
        Quaternionf rotation;
        gameObject->GetTransformComponent()->GetPositionAndRotation(position, rotation);
        if (m_Actor->isKinematic())
        {
            // The target matches the pose set below, so the body doesn't drift off towards an
            // older one.
            SetKinematicTarget(position, rotation);
            m_State |= kTransformDrivenBit;
        }
        else
            m_State &= ~kTransformDrivenBit;
        SetActorPose(position, rotation);
    }
    if ((mode & kAwakeActivated) != 0)
        SendForceRecreateCollider(gameObject);
    // Comes last because Create may have unlinked the node while swapping actors.
    UpdateOrdering();
}

void Rigidbody::Deactivate(DeactivateOperation operation)
{
    // The swap takes the body out of the scene but keeps its velocities and settings for the next
    // activation. It is pointless if the whole object is being destroyed.
    if (operation != kDeactivateForGameObjectDestroy)
        Create(false);
    m_OrderingNode.Unlink();
    if (PhysicsManager* manager = FindPhysicsManager())
        manager->ForgetPairsOfRigidbody(this);
    Super::Deactivate(operation);
}

void Rigidbody::CleanupBeforeDestroy()
{
    // The colliders are cleaned up but not attached anywhere else.
    ReleaseActor(false);
    Super::CleanupBeforeDestroy();
}

void Rigidbody::Reset()
{
    Super::Reset();
    // With an actor the setters are used so that PhysX follows the defaults. Without one the
    // fields are enough, and the applied values are set along with them so that no later call sees
    // a difference.
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        SetAngularDrag(0.05f);
        SetDrag(0.0f);
        SetConstraints(0);
        SetIsKinematic(false);
        WakeUpActor(m_Actor);
        m_Actor->setActorFlag(physx::PxActorFlag::eDISABLE_GRAVITY, false);
        m_UseGravity = true;
        SetCollisionDetectionMode(0);
    }
    else
    {
        m_Mass = 1.0f;
        m_Drag = 0.0f;
        m_AngularDrag = 0.05f;
        m_UseGravity = true;
        m_IsKinematic = false;
        m_Constraints = 0;
        m_CollisionDetection = 0;
        m_AppliedCollisionDetection = 0;
        m_DetectCollisions = true;
        m_AppliedDetectCollisions = true;
    }
    m_Interpolate = 0;
}

void RegisterRigidbodyClass()
{
    RegisterClassOf<Rigidbody>(&InitializeRigidbodyClass);
}
