/*
 * Gives a collider its PhysX shape, either on the actor of the nearest usable Rigidbody or on a
 * static actor of its own, and keeps that shape in step with the component. m_Shape is the central
 * state: null means the collider has no place in the simulation, and the actor's userData tells a
 * body's actor (the Rigidbody) from an own static one (null). CreateWithGeometry finds the actor
 * and CreateShape fills in flags, material and filter words; later changes of layer, messages,
 * trigger state or transform edit the live shape where they can. Cleanup undoes it all, and the
 * ignore lists are unlinked in Deactivate.
 */
#include "Runtime/physics/colliders/Collider.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidBodyExt.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/queries/ObjectDisplayText.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/KitConversions.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/physics/queries/RaycastHit.h"

#include <algorithm>
#include <cmath>

namespace
{
// The low eight bits of filter word 0 hold the layer and the notify bits lie above them, so each
// part can be replaced without touching the other.
constexpr uint32_t kLayerBits = 0xFF;
// Notify bits: touch found, persists and lost with contact points, or without persists.
constexpr uint32_t kNotifyWithStay = 0x21C00;
constexpr uint32_t kNotifyWithoutStay = 0x21400;
constexpr int32_t kCollisionStayMaskBit = 1;
constexpr int32_t kCollisionEnterExitMaskBit = 2;
// Filter word 2 combines these values. They share no bits apart from 12 including 4, so a dynamic
// actor in mode 2 with collisions disabled gives 2 + 12 + 16 = 30.
constexpr uint32_t kStaticActorKind = 1;
constexpr uint32_t kDynamicActorKind = 2;
constexpr uint32_t kContinuousDetection = 4;
constexpr uint32_t kContinuousDynamicDetection = 12;
constexpr uint32_t kCollisionsDisabledBit = 0x10;
// The largest finite float: the kit's longest ray.
constexpr float kLongestRay = 3.4028235e38f;

const char* const kActorRefused =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";

// Filter words have 32 bits, so the collider's address is split over words 1 and 3:
// 0x00007F1234567890 becomes low 0x34567890 and high 0x00007F12. ColliderFromFilterWords joins
// them again.
uint32_t LowHalf(const Collider* collider)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(collider) & 0xFFFFFFFFu);
}

uint32_t HighHalf(const Collider* collider)
{
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined; with 32-bit
    // pointers the high half is simply 0.
    return static_cast<uint32_t>(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(collider)) >> 32);
}

uint32_t ContinuousDetectionBits(int32_t mode)
{
    if (mode == 1)
        return kContinuousDetection;
    if (mode == 2)
        return kContinuousDynamicDetection;
    return 0;
}

bool IsMeshGeometry(physx::PxGeometryType::Enum type)
{
    return type == physx::PxGeometryType::eTRIANGLEMESH || type == physx::PxGeometryType::eHEIGHTFIELD;
}

// Simulation only where a triangle-mesh or height-field shape does not sit on a moving dynamic actor; a
// trigger is a trigger and scene-query shape.
physx::PxShapeFlags ShapeFlagsFor(physx::PxShapeFlags flags, bool trigger, const physx::PxShape& shape)
{
    if (trigger)
    {
        // The kit refuses a shape that is simulated and a trigger at once, so simulation is
        // cleared before the trigger flag is set.
        flags.clear(physx::PxShapeFlag::eSIMULATION_SHAPE);
        flags.clear(physx::PxShapeFlag::eSCENE_QUERY_SHAPE);
        flags.clear(physx::PxShapeFlag::eTRIGGER_SHAPE);
        flags |= physx::PxShapeFlag::eTRIGGER_SHAPE;
        flags |= physx::PxShapeFlag::eSCENE_QUERY_SHAPE;
        return flags;
    }
    const physx::PxRigidDynamic* dynamic =
        shape.getActor() != nullptr ? shape.getActor()->is<physx::PxRigidDynamic>() : nullptr;
    // The kit can't simulate such meshes on a moving dynamic actor, though a kinematic or static
    // one may carry them. The answer fits the actor's state at the time of the call, so the flags
    // must be written again when a body turns kinematic or back.
    if (dynamic != nullptr && IsMeshGeometry(shape.getGeometryType()) && !dynamic->isKinematic())
        flags.clear(physx::PxShapeFlag::eSIMULATION_SHAPE);
    else
        flags |= physx::PxShapeFlag::eSIMULATION_SHAPE;
    flags |= physx::PxShapeFlag::eSCENE_QUERY_SHAPE;
    flags.clear(physx::PxShapeFlag::eTRIGGER_SHAPE);
    return flags;
}

// Falls back to the default material when the reference finds no object or that object has no kit
// material. The default itself can be null, which the callers test for.
physx::PxMaterial* KitMaterialOf(int32_t materialInstanceID)
{
    PPtr<PhysicMaterial> reference;
    reference.SetInstanceID(materialInstanceID);
    PhysicMaterial* material = reference;
    if (material != nullptr && material->GetPhysXMaterial() != nullptr)
        return material->GetPhysXMaterial();
    return GetDefaultPhysXMaterial();
}

// The shape must be attached to an actor; the callers check that first.
physx::PxTransform ShapeWorldPose(const physx::PxShape& shape)
{
    return shape.getActor()->getGlobalPose() * shape.getLocalPose();
}

void HandleTransformChanged(Component* component, int32_t, MessageData& data)
{
    static_cast<Collider*>(component)->TransformChanged(data.GetData<uint32_t>());
}

void HandleLayersChanged(Component* component, int32_t, MessageData&)
{
    static_cast<Collider*>(component)->UpdateLayer();
}

void HandleForceRecreateCollider(Component* component, int32_t, MessageData&)
{
    static_cast<Collider*>(component)->RecreateIgnoring(nullptr);
}

void InitializeColliderClass()
{
    RegisterMessageCallback(Collider::kClassID, Messages::OnTransformChanged, &HandleTransformChanged,
                            kMessageParameterInt);
    RegisterMessageCallback(Collider::kClassID, Messages::OnLayersChanged, &HandleLayersChanged,
                            kMessageParameterNone);
    RegisterMessageCallback(Collider::kClassID, Messages::ForceRecreateCollider, &HandleForceRecreateCollider,
                            kMessageParameterNone);
}
} // namespace

// The contact offset is taken from the manager once, at construction, and is 0 when there is no
// manager yet.
Collider::Collider(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_IgnoredColliders(label)
{
    const PhysicsManager* manager = FindPhysicsManager();
    m_ContactOffset = manager != nullptr ? manager->GetDefaultContactOffset() : 0.0f;
}

bool Collider::IsActiveAndEnabled() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy() && m_Enabled;
}

// Needs a game object: there is no null test, so code that may run without one has to ask
// IsActiveAndEnabled or GetGameObject first.
Transform& Collider::GetOwnTransform() const
{
    return *GetGameObject()->GetTransformComponent();
}

void Collider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (!IsActiveAndEnabled())
    {
        Cleanup();
        return;
    }
    // A shape that outlived the load still has its earlier settings, since loading writes the
    // fields without the setters. SupportsMaterial is asked first because SetMaterial would report
    // an error for other types.
    if (m_Shape != nullptr)
    {
        if (SupportsMaterial())
            SetMaterial(m_Material.GetInstanceID());
        SetIsTrigger(m_IsTrigger);
    }
    CreateIfNeeded();
    UpdateRigidbodyMass();
}

void Collider::Deactivate(DeactivateOperation operation)
{
    Cleanup();
    // Ignoring is recorded on both sides, so this collider has to leave each partner's list, or
    // the partner would keep a pointer to a collider that may be gone.
    for (Collider* other : m_IgnoredColliders)
    {
        // Erasing from the list being walked would invalidate the loop; the own list is cleared as
        // a whole afterwards.
        if (other == this)
            continue;
        dynamic_array<Collider*>& list = other->m_IgnoredColliders;
        // The lists are sorted by address. lower_bound stops at the first entry not below this
        // one, which can be another collider, hence the test for equality before erasing.
        auto found = std::lower_bound(list.begin(), list.end(), this);
        if (found != list.end() && *found == this)
            list.erase(found);
    }
    m_IgnoredColliders.clear();
    if (PhysicsManager* manager = FindPhysicsManager())
        manager->ForgetPairsOfCollider(this);
    Super::Deactivate(operation);
}

void Collider::CleanupBeforeDestroy()
{
    Cleanup();
    Super::CleanupBeforeDestroy();
}

// Cleanup is virtual, so a derived class can drop what it holds besides the shape. m_Enabled is
// written first because CreateIfNeeded reads it: when disabling, the shape goes and none is made.
void Collider::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    Cleanup();
    CreateIfNeeded();
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    // The flag decides whether the shape is simulated, so the body's mass properties are worked
    // out again afterwards.
    WriteShapeFlags();
    UpdateRigidbodyMass();
}

void Collider::WriteShapeFlags()
{
    m_Shape->setFlags(ShapeFlagsFor(m_Shape->getFlags(), m_IsTrigger, *m_Shape));
}

// Answers null both without a shape and for a collider on its own static actor. The cast relies on
// an actor's userData being null or a Rigidbody.
Rigidbody* Collider::GetRigidbody() const
{
    if (m_Shape == nullptr || m_Shape->getActor() == nullptr)
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->getActor()->userData);
}

AABB Collider::GetBounds()
{
    if (m_Shape == nullptr || m_Shape->getActor() == nullptr)
        return AABB(GetOwnTransform().GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    const physx::PxBounds3 bounds =
        physx::PxGeometryQuery::getWorldBounds(m_Shape->getGeometry().any(), ShapeWorldPose(*m_Shape), 1.0f);
    return AABB(ToVector3f(bounds.getCenter()), ToVector3f(bounds.getExtents()));
}

// A shape on a body is detached and the body's actor lives on; an own static actor is released and
// takes its shape with it. Detaching destroys the shape too, as the actor held its only reference,
// so the pointer must not be used afterwards.
void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    physx::PxRigidActor* actor = m_Shape->getActor();
    if (actor != nullptr && actor->userData != nullptr)
        actor->detachShape(*m_Shape, true);
    else if (actor != nullptr)
        actor->release();
    m_Shape = nullptr;
}

// Rebuilds only where a shape exists, so a disabled or inactive collider doesn't gain one;
// CreateIfNeeded handles the opposite case.
void Collider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::CreateIfNeeded()
{
    if (m_Shape == nullptr && IsActiveAndEnabled())
        Create(nullptr);
}

// A new parent can bring the collider under another body, and the shape then has to go to another
// actor. Moving a static collider below an active Rigidbody changes the answer from null to that
// body and rebuilds; a parent that leads to the same body does not.
void Collider::TransformChanged(uint32_t changeBits)
{
    if ((changeBits & kParentChanged) != 0 && m_Shape != nullptr &&
        GetRigidbody() != FindNewAttachedRigidbody(nullptr))
        ReCreate();
}

// Looks on the own object first and then up the parents, so the nearest usable body wins. Inactive
// bodies and the one to ignore are passed over and the search goes on above them. The lookup is by
// exact class, which makes the cast valid.
Rigidbody* Collider::FindNewAttachedRigidbody(const Rigidbody* ignore) const
{
    const auto usable = [ignore](Component* found) -> Rigidbody*
    {
        auto* body = static_cast<Rigidbody*>(found);
        if (body == nullptr || body == ignore || !body->GetGameObject()->IsActiveInHierarchy())
            return nullptr;
        return body;
    };
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    if (Rigidbody* own = usable(gameObject->FindComponentExact(ClassID::Rigidbody)))
        return own;
    for (Transform* parent = gameObject->GetTransformComponent()->GetParent(); parent != nullptr;
         parent = parent->GetParent())
        if (Rigidbody* body = usable(parent->GetGameObject()->FindComponentExact(ClassID::Rigidbody)))
            return body;
    return nullptr;
}

void Collider::UpdateRigidbodyMass()
{
    if (Rigidbody* body = GetRigidbody())
        body->RecomputeMassProperties();
}

// For a static collider the whole actor follows the transform. On a body the actor belongs to the
// Rigidbody, so only the shape's pose within it is renewed.
void Collider::FollowTransformChange(uint32_t changeBits)
{
    if (m_Shape == nullptr)
        return;
    if ((changeBits & kScaleChanged) != 0)
        ScaleChanged();
    Rigidbody* body = GetRigidbody();
    if (body == nullptr)
    {
        UpdateStaticPose();
        return;
    }
    Matrix4x4f relative;
    // A matrix with NaN or infinity is reported by GetRelativeMatrix and the shape keeps its
    // former local pose.
    if (GetRelativeMatrix(*body->GetGameObject()->GetTransformComponent(), relative))
        ApplyLocalPose(*m_Shape, *m_Shape->getActor(), relative);
    // When the collider sits on the body's own object, both move together and the mass
    // distribution stays the same. On a child object a move shifts the shape within the body, so
    // the mass properties must be renewed.
    if ((changeBits & (kScaleChanged | kColliderOwnChange)) != 0 || body->GetGameObject() != GetGameObject())
        UpdateRigidbodyMass();
}

physx::PxTransform Collider::PrimitiveWorldPose(const Vector3f& center, const Quaternionf& ownRotation) const
{
    const Transform& transform = GetOwnTransform();
    // The shape's own rotation applies first and the object's after it, so the factors can't be
    // swapped. PrimitiveShapeMatrix uses the same order and has to stay in agreement.
    return physx::PxTransform(ToPxVec3(transform.TransformPoint(center)),
                              ToPxQuat(transform.GetRotation() * ownRotation));
}

Matrix4x4f Collider::PrimitiveShapeMatrix(const Transform& transform, const Vector3f& center,
                                          const Quaternionf& ownRotation) const
{
    return PositionRotationMatrix(transform.TransformPoint(center), transform.GetRotation() * ownRotation);
}

// Moves the whole actor, so it is meant for a collider's own static actor; on a body's actor it
// would shift the body with all its shapes.
void Collider::SetStaticActorPose(const physx::PxTransform& pose)
{
    if (m_Shape != nullptr && m_Shape->getActor() != nullptr)
        m_Shape->getActor()->setGlobalPose(pose);
}

void Collider::RecreateIgnoring(const Rigidbody* body)
{
    if (IsActiveAndEnabled())
        Create(body);
}

// The old shape must be gone before this call, because CreateShape writes over m_Shape without
// releasing it. On failure m_Shape stays null.
void Collider::CreateWithGeometry(const physx::PxGeometry& geometry, const Rigidbody* ignore)
{
    physx::PxPhysics* physics = GetPhysXPhysics();
    physx::PxScene* scene = GetPhysXScene();
    if (physics == nullptr || scene == nullptr)
        return;
    if (Rigidbody* body = FindNewAttachedRigidbody(ignore))
    {
        // The body's actor may not exist yet, so the body is asked to make it before the pointer
        // is read.
        body->Create(body->GetGameObject()->IsActiveInHierarchy());
        physx::PxRigidDynamic* bodyActor = body->GetActor();
        if (bodyActor == nullptr)
        {
            ErrorStringObject(kActorRefused, GetInstanceID());
            return;
        }
        const int32_t mode = body->GetAppliedCollisionDetectionMode();
        bodyActor->setRigidBodyFlag(physx::PxRigidBodyFlag::eENABLE_CCD, mode == 1 || mode == 2);
        CreateShape(geometry, *bodyActor, mode, !body->GetAppliedDetectCollisions());
        if (m_Shape == nullptr)
            return;
        Matrix4x4f relative;
        if (GetRelativeMatrix(*body->GetGameObject()->GetTransformComponent(), relative))
            m_Shape->setLocalPose(MatrixToPxTransform(relative));
        // The new shape changes how the mass is spread. The mass itself is passed back unchanged,
        // and the kit derives the inertia and centre of mass again. Bodies with explicitly set
        // properties, shapes that aren't simulated and kinematic bodies are left alone.
        if (body->HasImplicitMassProperties() &&
            m_Shape->getFlags().isSet(physx::PxShapeFlag::eSIMULATION_SHAPE) && !bodyActor->isKinematic())
            physx::PxRigidBodyExt::setMassAndUpdateInertia(*bodyActor, bodyActor->getMass(), nullptr, false);
        return;
    }
    physx::PxRigidStatic* actor = physics->createRigidStatic(physx::PxTransform());
    if (actor == nullptr)
    {
        ErrorStringObject(kActorRefused, GetInstanceID());
        return;
    }
    // Null marks the actor as the collider's own. It has to be set before CreateShape, which asks
    // GetRigidbody, and Cleanup later relies on it to release the actor.
    actor->userData = nullptr;
    CreateShape(geometry, *actor, 0, false);
    if (m_Shape == nullptr)
    {
        // The kit has reported why it refused the shape.
        actor->release();
        return;
    }
    // The pose is written before the actor joins the scene, so the shape never takes part at the
    // placeholder pose given on creation.
    UpdateStaticPose();
    scene->addActor(*actor);
    SupportedMessagesDidChange(GetGameObject()->GetSupportedMessages());
}

uint32_t Collider::FilterWordZero(int32_t messageMask) const
{
    uint32_t word = GetGameObject()->GetLayer() & kLayerBits;
    // The stay bits include the enter and exit ones, so stay is tested first. On layer 5, mask 3
    // gives 0x21C05, mask 2 gives 0x21405 and mask 0 gives just 5.
    if ((messageMask & kCollisionStayMaskBit) != 0)
        word |= kNotifyWithStay;
    else if ((messageMask & kCollisionEnterExitMaskBit) != 0)
        word |= kNotifyWithoutStay;
    return word;
}

void Collider::CreateShape(const physx::PxGeometry& geometry, physx::PxRigidActor& actor,
                           int32_t collisionDetectionMode, bool collisionsDisabled)
{
    physx::PxMaterial* material = KitMaterialOf(m_Material.GetInstanceID());
    physx::PxPhysics* physics = GetPhysXPhysics();
    // Returns with m_Shape still null, which the caller takes as failure.
    if (material == nullptr || physics == nullptr)
        return;
    physics->getFoundation().setErrorLevel(physx::PxErrorCode::eMASK_ALL);
    m_Shape =
        actor.createShape(geometry, *material,
                          physx::PxShapeFlag::eSIMULATION_SHAPE | physx::PxShapeFlag::eSCENE_QUERY_SHAPE |
                              physx::PxShapeFlag::eVISUALIZATION);
    if (m_Shape == nullptr)
        return;
    m_Shape->userData = this;
    // Must follow the creation on the actor, because the flags depend on which kind of actor
    // carries the shape.
    WriteShapeFlags();

    int32_t messageMask = GetGameObject()->GetSupportedMessages();
    // A body's object can also want the collision messages of its child colliders, so its mask is
    // joined with the collider's own.
    if (const Rigidbody* body = GetRigidbody(); body != nullptr && body->GetGameObject() != nullptr)
        messageMask |= body->GetGameObject()->GetSupportedMessages();
    const uint32_t word0 = FilterWordZero(messageMask);
    const uint32_t actorKind =
        actor.getType() == physx::PxActorType::eRIGID_DYNAMIC ? kDynamicActorKind : kStaticActorKind;
    uint32_t word2 = actorKind | ContinuousDetectionBits(collisionDetectionMode);
    if (collisionsDisabled)
        word2 |= kCollisionsDisabledBit;
    // Word 0 is the layer with the notify bits, words 1 and 3 are the collider's address and word
    // 2 describes the actor. Queries have no use for the last, so it is 0 in their data.
    m_Shape->setSimulationFilterData(physx::PxFilterData(word0, LowHalf(this), word2, HighHalf(this)));
    m_Shape->setQueryFilterData(physx::PxFilterData(word0, LowHalf(this), 0, HighHalf(this)));
    m_Shape->setRestOffset(0.0f);
    // The kit wants a contact offset above the rest offset; with rest at 0, a positive value meets
    // that.
    m_Shape->setContactOffset(m_ContactOffset);
    SetCollisionsDisabled(collisionsDisabled);
}

// Changes the simulation words only, so raycasts and other scene queries still find the shape.
void Collider::SetCollisionsDisabled(bool disabled)
{
    if (m_Shape == nullptr)
        return;
    physx::PxFilterData data = m_Shape->getSimulationFilterData();
    if (disabled)
        data.word2 |= kCollisionsDisabledBit;
    else
        data.word2 &= ~kCollisionsDisabledBit;
    m_Shape->setSimulationFilterData(data);
}

// Expresses the collider's pose in the body's space: a body at (10, 0, 0) and a collider at (12,
// 1, 0), both unrotated, give (2, 1, 0). Scale is left out because a kit pose holds only position
// and rotation. The matrix is written even when the answer is false, so callers must test the
// result before using it.
bool Collider::GetRelativeMatrix(const Transform& bodyTransform, Matrix4x4f& out) const
{
    const Matrix4x4f shapeMatrix = CalculateShapeMatrix(GetOwnTransform());
    const Matrix4x4f worldToBody = bodyTransform.GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(&worldToBody, &shapeMatrix, &out);
    bool finite = true;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            finite = finite && std::isfinite(out.Get(row, column));
    for (int row = 0; row < 4; ++row)
        finite = finite && std::isfinite(out.Get(row, 3));
    if (finite)
        return true;
    const EngineString message =
        EngineString(
            "Infinity or NaN floating point numbers appear when calculating the transform matrix for a "
            "Collider. ") +
        GetHierarchyPathText(const_cast<Collider*>(this));
    ErrorStringObject(message.c_str(), GetInstanceID());
    return false;
}

void Collider::ApplyLocalPose(physx::PxShape& shape, physx::PxRigidActor& actor, const Matrix4x4f& matrix)
{
    shape.setLocalPose(MatrixToPxTransform(matrix));
    physx::PxRigidDynamic* dynamic = actor.is<physx::PxRigidDynamic>();
    // The kit allows wakeUp only on a non-kinematic actor that is in a scene. Waking lets a
    // sleeping body react to its changed shape.
    if (dynamic != nullptr && dynamic->getScene() != nullptr && !dynamic->isKinematic())
        dynamic->wakeUp();
}

void Collider::SetMaterial(int32_t materialInstanceID)
{
    if (!SupportsMaterial())
        ErrorStringObject(
            Format("Setting the Material property is not supported for Colliders of type %s.", GetClassName())
                .c_str(),
            GetInstanceID());
    m_Material.SetInstanceID(materialInstanceID);
    // Without a shape the stored ID is enough, as CreateShape reads it later.
    if (m_Shape == nullptr)
        return;
    physx::PxMaterial* material = KitMaterialOf(materialInstanceID);
    if (material != nullptr)
        m_Shape->setMaterials(&material, 1);
}

void Collider::SupportedMessagesDidChange(int32_t mask)
{
    // Only a collider on its own static actor goes on from here; for one on a body, the notify
    // bits also depend on the mask of the body's object, which this argument doesn't include.
    if (m_Shape == nullptr || m_Shape->getActor() == nullptr || m_Shape->getActor()->userData != nullptr)
        return;
    constexpr int32_t kTriggerStayMaskBit = 0x200;
    if ((mask & kTriggerStayMaskBit) != 0)
        if (PhysicsManager* manager = FindPhysicsManager())
            manager->PromotePairsOfCollider(this);
    physx::PxFilterData data = m_Shape->getSimulationFilterData();
    // Keeps the layer and replaces the notify bits: 0x21C05 with mask 2 becomes 0x21405.
    data.word0 = (data.word0 & kLayerBits) | (FilterWordZero(mask) & ~kLayerBits);
    m_Shape->setSimulationFilterData(data);
}

void Collider::UpdateLayer()
{
    if (m_Shape == nullptr)
        return;
    physx::PxFilterData simulation = m_Shape->getSimulationFilterData();
    physx::PxFilterData query = m_Shape->getQueryFilterData();
    // The reverse of SupportedMessagesDidChange: the notify bits stay and the layer is replaced,
    // so 0x21C05 moved to layer 8 becomes 0x21C08.
    const uint32_t word0 = (simulation.word0 & ~kLayerBits) | (GetGameObject()->GetLayer() & kLayerBits);
    simulation.word0 = word0;
    query.word0 = word0;
    // The address is written too, since a shape not made by CreateShape, such as a character
    // controller's, has none in its words yet.
    simulation.word1 = query.word1 = LowHalf(this);
    simulation.word3 = query.word3 = HighHalf(this);
    m_Shape->setSimulationFilterData(simulation);
    m_Shape->setQueryFilterData(query);
}

// Tests the ray against this collider's geometry alone, not the scene, so layers and filters play
// no part. The kit expects a direction of unit length.
bool Collider::Raycast(const Vector3f& origin, const Vector3f& direction, RaycastHit& hit, float maxDistance)
{
    if (m_Shape == nullptr || m_Shape->getActor() == nullptr)
        return false;
    // The kit takes finite lengths only, so an endless ray gets the largest finite float.
    if (maxDistance == INFINITY)
        maxDistance = kLongestRay;
    physx::PxRaycastHit kitHit;
    const physx::PxHitFlags flags = physx::PxHitFlag::ePOSITION | physx::PxHitFlag::eNORMAL |
                                    physx::PxHitFlag::eDISTANCE | physx::PxHitFlag::eUV;
    const physx::PxU32 hits =
        physx::PxGeometryQuery::raycast(ToPxVec3(origin), ToPxVec3(direction), m_Shape->getGeometry().any(),
                                        ShapeWorldPose(*m_Shape), maxDistance, flags, 1, &kitHit);
    // A distance of 0 means the ray began inside or on the shape and counts as a miss. Written as
    // a negated comparison, the test also turns away NaN.
    if (hits == 0 || !(kitHit.distance > 0.0f))
        return false;
    // The query was given only a geometry and a pose, so shape and actor are filled in here before
    // the conversion.
    kitHit.shape = m_Shape;
    kitHit.actor = m_Shape->getActor();
    ConvertRaycastHit(kitHit, hit);
    hit.barycentric = Vector2f(kitHit.u, kitHit.v);
    return true;
}

// The binary search needs the list sorted by address, the same order Deactivate relies on; code
// that adds entries must keep it.
bool Collider::IgnoresCollisionWith(const Collider* other) const
{
    return std::binary_search(m_IgnoredColliders.begin(), m_IgnoredColliders.end(), other);
}

// Reverses LowHalf and HighHalf. The high word is widened before the shift so that no bits are
// lost, and two zero words give null. Nothing checks that the collider still exists, so the words
// must come from a live shape.
Collider* ColliderFromFilterWords(uint32_t lowHalf, uint32_t highHalf)
{
    const uint64_t address = (static_cast<uint64_t>(highHalf) << 32) | lowHalf;
    return reinterpret_cast<Collider*>(static_cast<uintptr_t>(address));
}

void RegisterColliderClass()
{
    RegisterClassOf<Collider>(&InitializeColliderClass);
}
