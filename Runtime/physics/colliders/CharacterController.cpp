/*
 * Moves a game object as an upright capsule through PhysX's character controller and keeps that
 * capsule and the transform in step. Create builds the controller from the stored fields and the
 * world scale; m_Controller and m_Shape are set there and cleared together in Cleanup, and without
 * a controller Move and the size and position updates do nothing. Move sweeps the capsule, sends
 * the collected hits to scripts, then writes the reached position back to the transform, while
 * TransformChanged carries outside changes the other way. ApplyRootMotion adds gravity to an
 * animation step and passes it to Move.
 */
#include "Runtime/physics/colliders/CharacterController.h"
#include "Platform/PhysX/PxControllerManager.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingFieldValue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/RootMotionRecord.h"
#include "Runtime/physics/colliders/KitConversions.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/renderer/RendererBounds.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The floor for radius and cylinder height, so a zero scale or a height under twice the radius
// still gives a capsule with positive sizes.
constexpr float kSmallestControllerSize = 1e-5f;
constexpr float kControllerDensity = 10.0f;
constexpr float kActorScaleCoefficient = 0.8f;
constexpr float kSurroundingsVolumeGrowth = 1.5f;
constexpr float kHighestStoredSlopeOfVersionOne = 45.0f;

// Builds the script-side hit from one record of a move. The answer is null when scripting is not
// running, the hit class is unknown or the object can't be made; Move still sends its message
// then, with a null object.
ScriptingObject* ControllerColliderHitToScript(CharacterController& controller,
                                               const ControllerHitRecord& record)
{
    if (FindManagerInTable(kMonoManagerSlot) == nullptr)
        return nullptr;
    ScriptingClass* hitClass = GetScriptingManager().GetCommonClasses().controllerColliderHit;
    if (hitClass == nullptr)
        return nullptr;
    ScriptingObject* controllerWrapper = GetOrCreateScriptingWrapper(&controller);
    ScriptingObject* colliderWrapper = GetOrCreateScriptingWrapper(record.collider);
    ScriptingObject* hit = ScriptingObjectNew(hitClass);
    if (hit == nullptr)
        return nullptr;
    // The fields are found by name, so these strings must stay equal to the field names of the
    // script class.
    SetScriptingFieldByName(hit, hitClass, "m_Controller", controllerWrapper);
    SetScriptingFieldByName(hit, hitClass, "m_Collider", colliderWrapper);
    SetScriptingFieldByName(hit, hitClass, "m_Point", record.point);
    SetScriptingFieldByName(hit, hitClass, "m_Normal", record.normal);
    SetScriptingFieldByName(hit, hitClass, "m_MoveDirection", record.moveDirection);
    SetScriptingFieldByName(hit, hitClass, "m_MoveLength", record.moveLength);
    SetScriptingFieldByName(hit, hitClass, "m_Push", int32_t(0));
    return hit;
}

// The message carries a pointer, so ApplyRootMotion writes its handled mark into the sender's own
// record; a null pointer is skipped.
void HandleControllerAnimatorMove(Component* component, int32_t, MessageData& data)
{
    if (auto* record = data.GetData<RootMotionRecord*>())
        static_cast<CharacterController*>(component)->ApplyRootMotion(*record);
}

void InitializeCharacterControllerClass()
{
    RegisterMessageCallback(CharacterController::kClassID, Messages::OnAnimatorMoveBuiltin,
                            &HandleControllerAnimatorMove, kMessageParameterAnimatorMove);
}

// Turns a distance per frame into a speed: a delta of 0.02 gives 50. At a delta of 1e-5 or less
// the factor is 1, which avoids a division by zero and leaves the plain displacement as the
// velocity.
float InverseFrameDelta()
{
    const float delta = GetTimeManager().GetDeltaTime();
    return delta > 1e-5f ? 1.0f / delta : 1.0f;
}
} // namespace

CharacterController::CharacterController(MemoryLabel label, ObjectCreationMode mode)
    : Collider(label, mode), m_ContactFilter(*this)
{
}

void CharacterController::Reset()
{
    Super::Reset();
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_SkinWidth = 0.08f;
    m_MinMoveDistance = 0.001f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CharacterController::ResetOnAdd()
{
    AABB bounds;
    if (GetGameObject() != nullptr && GetRendererLocalBounds(*GetGameObject(), bounds))
    {
        // Sizes are measured from the local origin, not from the box's centre, and m_Center stays
        // as it is. A box centred on the origin with extent (0.5, 1, 0.4) gives radius 0.5 and
        // height 2; with its centre at x = 0.2 the radius becomes 0.7, to reach the far side.
        SetRadius(std::max(bounds.m_Center.x + bounds.m_Extent.x, bounds.m_Center.z + bounds.m_Extent.z));
        SetHeight(2.0f * (bounds.m_Center.y + bounds.m_Extent.y));
    }
    else
    {
        SetRadius(0.5f);
        SetHeight(2.0f);
    }
}

void CharacterController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Runs before the base so that loaded values always get a fresh controller; the base would
    // keep an existing shape, and after this it finds one and makes no second. Only the hierarchy
    // is tested here: for a disabled component the base's Cleanup releases the controller again.
    if (GetGameObject() != nullptr && GetGameObject()->IsActiveInHierarchy())
        Create(nullptr);
    Super::AwakeFromLoad(mode);
}

template <typename TransferFunction> void CharacterController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", kSimpleEditorMetaFlag);
    transfer.Transfer(m_Radius, "m_Radius", kSimpleEditorMetaFlag);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", kSimpleEditorMetaFlag);
    transfer.Transfer(m_StepOffset, "m_StepOffset", kSimpleEditorMetaFlag);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", kSimpleEditorMetaFlag);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
    // The limit can be applied only once the value has been read: a stored 60 becomes 45, a stored
    // 30 stays.
    if (transfer.IsOldVersion(1))
        m_SlopeLimit = std::min(m_SlopeLimit, kHighestStoredSlopeOfVersionOne);
}

OXLEN_DEFINE_TRANSFER(CharacterController)

void CharacterController::GetScaledSizes(float& radius, float& height) const
{
    // A capsule has one radius, so the larger horizontal scale wins, and fabs keeps a mirrored
    // object's sizes positive. Height 2 and radius 0.3 under scale (2, 1, 1) give radius 0.6 and
    // cylinder 2 - 1.2 = 0.8.
    const Vector3f scale = GetOwnTransform().GetLossyScale();
    const float scaledRadius = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    radius = std::max(scaledRadius, kSmallestControllerSize);
    const float cylinder =
        std::max(std::fabs(m_Height * scale.y), kSmallestControllerSize) - 2.0f * scaledRadius;
    // m_Height includes both round caps, so a height below two radii would leave a negative
    // cylinder; it becomes 1e-5 and the capsule is nearly a sphere.
    height = std::max(cylinder, kSmallestControllerSize);
}

Vector3f CharacterController::WorldCenter() const
{
    return GetOwnTransform().TransformPoint(m_Center);
}

// Resizes the live capsule. Without a controller nothing is lost, as Create reads the same fields
// through GetScaledSizes.
void CharacterController::ApplyScaledSizes()
{
    if (m_Controller == nullptr)
        return;
    float radius = 0.0f;
    float height = 0.0f;
    GetScaledSizes(radius, height);
    m_Controller->setRadius(radius);
    m_Controller->setHeight(height);
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        ErrorStringObject("A Character Controller cannot be a trigger.", GetInstanceID());
    // Collider::AwakeFromLoad also comes through here when a shape exists, so a true flag read
    // from stored data is reported and cleared.
    Collider::SetIsTrigger(false);
}

AABB CharacterController::GetBounds()
{
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    float radius = 0.0f;
    float height = 0.0f;
    GetScaledSizes(radius, height);
    // Half the full height is one cap plus half the cylinder: radius 0.3 and cylinder 1.4 give 0.3
    // + 0.7 = 1.0. The capsule stays upright, so the object's rotation doesn't change the size of
    // the box.
    return AABB(WorldCenter(), Vector3f(radius, radius + height * 0.5f, radius));
}

// The controller has an actor of its own, so the rigidbody argument is unused. Slope limit, step
// offset and skin width reach the kit only here; their setters just store a value, which takes
// effect at the next Create.
void CharacterController::Create(const Rigidbody*)
{
    float radius = 0.0f;
    float height = 0.0f;
    GetScaledSizes(radius, height);
    physx::PxCapsuleControllerDesc description;
    const Vector3f center = WorldCenter();
    description.position = physx::PxExtendedVec3(center.x, center.y, center.z);
    description.upDirection = physx::PxVec3(0.0f, 1.0f, 0.0f);
    // The kit takes the slope limit as a cosine: 0 degrees gives 1, 45 degrees about 0.707. Just
    // above 90 degrees the cosine turns negative and is raised to 0.
    description.slopeLimit = std::max(std::cos(m_SlopeLimit / 360.0f * 2.0f * 3.1415927f), 0.0f);
    description.invisibleWallHeight = 0.0f;
    description.maxJumpHeight = 0.0f;
    description.contactOffset = m_SkinWidth;
    description.stepOffset = m_StepOffset;
    description.density = kControllerDensity;
    description.scaleCoeff = kActorScaleCoefficient;
    description.volumeGrowth = kSurroundingsVolumeGrowth;
    description.reportCallback = &GetControllerHitReport();
    description.nonWalkableMode = physx::PxControllerNonWalkableMode::ePREVENT_CLIMBING;
    description.material = GetDefaultPhysXMaterial();
    description.userData = this;
    description.radius = radius;
    description.height = height;
    description.climbingMode = physx::PxCapsuleClimbingMode::eCONSTRAINED;

    // The old controller goes before the test, so refused values leave the collider with no
    // controller rather than an outdated one, and a repeated Create can't leave two behind.
    Cleanup();
    // GetScaledSizes already keeps both sizes at 1e-5 or more, so their tests fail only for NaN.
    // The step may not exceed the whole capsule: radius 0.3 with cylinder 1.4 allows up to 2.0.
    const bool creatable = radius > 0.0f && description.material != nullptr && m_SkinWidth > 0.0f &&
                           m_StepOffset >= 0.0f && height > 0.0f && m_StepOffset <= 2.0f * radius + height;
    if (!creatable)
    {
        // CheckParameters names a bad value itself; the general message is left for a cause it
        // doesn't cover, such as a missing default material.
        if (CheckParameters())
            ErrorStringObject("Uncaught error", GetInstanceID());
        return;
    }
    physx::PxControllerManager* manager = GetCharacterControllerManager();
    if (manager == nullptr)
        return;
    m_Controller = manager->createController(description);
    if (m_Controller == nullptr)
        return;
    physx::PxShape* shape = nullptr;
    m_Controller->getActor()->getShapes(&shape, 1);
    // UpdateLayer and SetCollisionsDisabled work through m_Shape and return early while it is
    // null, so it must be set before they are called.
    m_Shape = shape;
    m_Shape->userData = this;
    // This shape did not go through CreateShape, so the layer and the collider's address get into
    // its filter words here. Move hands the query words to its filters.
    UpdateLayer();
    SetCollisionsDisabled(!m_DetectCollisions);
    m_ContactFilter.SetOwnShape(m_Shape);
}

// The tests go on after a failure, so one call can report several bad values. A negative slope
// limit is also repaired in the field, yet this call still answers false.
bool CharacterController::CheckParameters()
{
    bool passed = true;
    if (m_SlopeLimit > 90.0f)
    {
        ErrorStringObject("Slope Limit must be smaller than 90 degrees.", GetInstanceID());
        passed = false;
    }
    if (m_SlopeLimit < 0.0f)
    {
        WarningStringObject("Slope Limit should be positive or zero, clamping to zero.", GetInstanceID());
        m_SlopeLimit = 0.0f;
        passed = false;
    }
    if (m_SkinWidth <= 0.0f)
    {
        ErrorStringObject("Skin Width must be positive.", GetInstanceID());
        passed = false;
    }
    if (m_StepOffset <= 0.0f)
    {
        ErrorStringObject("Step Offset must be positive.", GetInstanceID());
        passed = false;
    }
    float radius = 0.0f;
    float height = 0.0f;
    GetScaledSizes(radius, height);
    // The scaled sizes count, so a step that fits at scale 1 can be too high on a shrunken object:
    // height 2 and radius 0.3 at scale 0.1 allow 0.2, which refuses a step of 0.3.
    if (m_StepOffset > height + 2.0f * radius)
    {
        ErrorStringObject(Format("Step Offset must be less or equal to %g + %g * 2", height, radius).c_str(),
                          GetInstanceID());
        return false;
    }
    return passed;
}

void CharacterController::ScaleChanged()
{
    ApplyScaledSizes();
}

// Releasing the controller also destroys its actor and shape, so m_Shape is just cleared and must
// not be detached as the base does. A repeated call is harmless.
void CharacterController::Cleanup()
{
    if (m_Controller != nullptr)
        m_Controller->release();
    m_Controller = nullptr;
    m_Shape = nullptr;
    m_ContactFilter.SetOwnShape(nullptr);
}

Matrix4x4f CharacterController::CalculateShapeMatrix(const Transform& transform) const
{
    return PositionRotationMatrix(transform.GetPosition(), transform.GetRotation());
}

void CharacterController::TransformChanged(uint32_t changeBits)
{
    if (m_Controller == nullptr)
        return;
    if ((changeBits & kScaleChanged) != 0)
        ApplyScaledSizes();
    if ((changeBits & kPositionChanged) != 0)
    {
        const Vector3f center = WorldCenter();
        m_Controller->setPosition(physx::PxExtendedVec3(center.x, center.y, center.z));
        // Move switches this message off while it writes the transform, so its own steps don't end
        // the fall.
        m_FallSpeed = 0.0f;
    }
}

// Puts the capsule at the transform like TransformChanged does, but keeps the fall speed.
void CharacterController::UpdateStaticPose()
{
    if (m_Controller == nullptr)
        return;
    const Vector3f center = WorldCenter();
    m_Controller->setPosition(physx::PxExtendedVec3(center.x, center.y, center.z));
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ApplyScaledSizes();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ApplyScaledSizes();
}

int32_t CharacterController::Move(const Vector3f& displacement)
{
    if (m_Controller == nullptr)
        return 0;
    const physx::PxExtendedVec3 old = m_Controller->getPosition();
    // Drops the geometry the kit kept from the last move, so the sweep sees colliders that have
    // moved or gone since.
    m_Controller->invalidateCache();
    const physx::PxFilterData filterData = m_Shape->getQueryFilterData();
    physx::PxControllerFilters filters(&filterData, &m_ContactFilter, &GetControllerFilterCallback());
    filters.mFilterFlags =
        physx::PxQueryFlag::eSTATIC | physx::PxQueryFlag::eDYNAMIC | physx::PxQueryFlag::ePREFILTER;

    const PhysicsManager* manager = FindPhysicsManager();
    const double now = manager != nullptr ? manager->GetSimulatedTime() : 0.0;
    // The first move has no earlier time and passes 0; later, moves at 1.00 and 1.02 pass 0.02.
    // Two moves within the same simulated time also pass 0.
    const double elapsed = m_LastMoveTime > 0.0 ? now - m_LastMoveTime : 0.0;
    m_LastMoveTime = now;
    const int32_t flags = static_cast<uint8_t>(
        m_Controller->move(ToPxVec3(displacement), m_MinMoveDistance, static_cast<float>(elapsed), filters));

    // Scripts run inside this loop, so immediate destruction is forbidden until it ends. The
    // earlier state is put back instead of a plain false, because a caller may have forbidden it
    // already.
    const bool destructionWasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    for (const ControllerHitRecord& record : GetControllerHitReport().TakeRecords())
    {
        MessageData data;
        data.parameterKind = kMessageParameterScriptObject;
        data.scriptObject = ControllerColliderHitToScript(*this, record);
        SendMessage(Messages::OnControllerColliderHit, data);
        // A handler can still cause Cleanup, for example by disabling this collider. There is then
        // no position to read, so the move ends with flags, velocity and transform not updated.
        if (m_Controller == nullptr)
        {
            SetDestroyImmediateForbidden(destructionWasForbidden);
            return flags;
        }
    }
    SetDestroyImmediateForbidden(destructionWasForbidden);

    m_CollisionFlags = flags;
    // Ground contact cancels a downward speed only; an upward one survives.
    if ((flags & kCollisionBelow) != 0 && m_FallSpeed < 0.0f)
        m_FallSpeed = 0.0f;
    // Read after the messages, so a position that a handler gave the controller is kept and not
    // overwritten below.
    const physx::PxExtendedVec3 reached = m_Controller->getPosition();
    m_Velocity = Vector3f(static_cast<float>(reached.x - old.x), static_cast<float>(reached.y - old.y),
                          static_cast<float>(reached.z - old.z)) *
                 InverseFrameDelta();

    Transform& transform = GetOwnTransform();
    const Vector3f moved(static_cast<float>(reached.x), static_cast<float>(reached.y),
                         static_cast<float>(reached.z));
    // Without this, SetPosition would bring TransformChanged back here, which would set the
    // controller's position again and clear the fall speed. The switch is for the class, not for
    // one object, so no return may come between the two calls.
    const int32_t transformMessage = Messages::OnTransformChanged.messageIndex;
    SetClassHandlesMessage(kClassID, transformMessage, false);
    // Takes the centre's world offset off the capsule's position: with centre (0, 1, 0), no
    // rotation and scale 1, a capsule at (5, 1, 0) puts the object at (5, 0, 0).
    transform.SetPosition(moved - (transform.TransformPoint(m_Center) - transform.GetPosition()));
    SetClassHandlesMessage(kClassID, transformMessage, true);
    return flags;
}

void CharacterController::ApplyRootMotion(RootMotionRecord& record)
{
    if (!GetEnabled())
        return;
    const float delta = GetTimeManager().GetDeltaTime();
    const PhysicsManager* manager = FindPhysicsManager();
    const float gravity = manager != nullptr ? manager->GetGravity().y : 0.0f;
    // The speed builds up whatever the gravity weight is; Move clears it on landing.
    m_FallSpeed += delta * gravity;
    const float weight = std::clamp(record.gravityWeight, 0.0f, 1.0f);
    Vector3f displacement = record.deltaPosition;
    // Blends the fall with the animation's own height change. From rest, delta 0.02 and gravity
    // -9.81 give a speed of -0.1962 and a full-weight step of -0.003924; weight 0.5 with an
    // animated 0.01 gives -0.001962 + 0.005 = 0.003038.
    displacement.y = delta * m_FallSpeed * weight + displacement.y * (1.0f - weight);
    Move(displacement);
    GetOwnTransform().SetRotationUnnormalized(record.targetRotation);
    record.handled = true;
}

void RegisterCharacterControllerClass()
{
    RegisterClassOf<CharacterController>(&InitializeCharacterControllerClass);
}
