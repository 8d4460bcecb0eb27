/*
 * Steps the 3D scene, carries poses between kit actors and transforms, and answers the pair filter
 * the kit calls while stepping. In a frame with fixed steps, RestoreBodyPoses runs first, then
 * SimulateFixedStep saves poses, simulates, writes back bucket by bucket and dispatches the
 * buffered events, and InterpolateBodies finally blends from the saved poses. Bodies take part
 * through intrusive nodes linked into the depth buckets and the interpolation list, so a body
 * leaves by unlinking its node. The settings load even without the kit, but stepping and scene
 * set-up return early when it or the scene is absent.
 */
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/queries/ObjectDisplayText.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/KitConversions.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/glue/CompletionTask.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int32_t kMaximumSolverIterations = 100;
// Meta flag of the settings shown in the simple editor view.
constexpr TransferMetaFlags kSimpleEditorFlag = 0x800;
constexpr TransferMetaFlags kNotEditableFlag = 0x1;

// Added rows have all bits set, so new layers collide with everything; existing rows are kept and
// a longer matrix is not cut.
void GrowMatrix(dynamic_array<uint32_t>& matrix)
{
    while (matrix.size() < static_cast<size_t>(PhysicsManager::kLayerCount))
        matrix.push_back(kAllLayers);
}

// For example, 0 becomes 1 and 250 becomes 100.
int32_t ClampSolverIterations(int32_t count)
{
    return std::clamp(count, 1, kMaximumSolverIterations);
}
} // namespace

PhysicsManager::PhysicsManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(label), m_ColliderClassIDs(label),
      m_TriggerEvents(label), m_CollisionReports(label), m_TouchBuffer(label), m_RaycastHits(label)
{
    m_TouchBuffer.resize(kTouchBufferSize);
    m_RaycastHits.reserve(kTouchBufferSize);
    GrowMatrix(m_LayerCollisionMatrix);
    FindDerivedClassIDs(ClassID::Collider, m_ColliderClassIDs, true);
    // Looked up once here; InterpolateBodies returns at once when the rigidbody class is not
    // registered.
    m_RigidbodyClassPresent = FindClassRecord(ClassID::Rigidbody) != nullptr;
    if (GetPhysXPhysics() == nullptr)
        return;
    ApplyDefaultMaterial();
    if (physx::PxScene* scene = GetPhysXScene())
    {
        scene->setSimulationEventCallback(nullptr);
        scene->setSimulationEventCallback(this);
    }
}

// The sleep threshold, contact offset, default material reference and the two switches are not
// touched here, while the remembered trigger pairs are dropped.
void PhysicsManager::Reset()
{
    Super::Reset();
    if (GetPhysXPhysics() == nullptr)
        return;
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    m_BounceThreshold = 2.0f;
    GrowMatrix(m_LayerCollisionMatrix);
    m_SolverIterationCount = 6;
    m_StayPairs.clear();
    m_OtherPairs.clear();
}

void PhysicsManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    physx::PxScene* scene = GetPhysXScene();
    if (GetPhysXPhysics() == nullptr || scene == nullptr)
        return;
    scene->setGravity(physx::PxVec3(m_Gravity.x, m_Gravity.y, m_Gravity.z));
    scene->setBounceThresholdVelocity(m_BounceThreshold);
    if (FindManagerInTable(kPhysicsManagerSlot) != nullptr)
        ApplyDefaultMaterial();
}

void PhysicsManager::CleanupBeforeDestroy()
{
    // Unlinking the front shortens the list on each pass, which ends the loop. The nodes belong to
    // records and bodies that can outlive the manager, so none may stay linked to its list heads.
    while (!m_InterpolationList.IsEmpty())
        m_InterpolationList.Front().Unlink();
    for (IntrusiveList<Rigidbody>& bucket : m_DepthBuckets)
        while (!bucket.IsEmpty())
            bucket.Front().Unlink();
    ReleaseCollisionReports();
    m_TriggerEvents.clear();
    physx::PxScene* scene = GetPhysXScene();
    // The callback is withdrawn only while this instance holds it, so another manager's
    // registration stays in place.
    if (GetPhysXPhysics() != nullptr && scene != nullptr && scene->getSimulationEventCallback() == this)
        scene->setSimulationEventCallback(nullptr);
    Super::CleanupBeforeDestroy();
}

template <typename TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Gravity, "m_Gravity", kSimpleEditorFlag);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", kSimpleEditorFlag);
    transfer.Transfer(m_BounceThreshold, "m_BounceThreshold", kSimpleEditorFlag);
    // This and the two locals below carry the current value when writing. When reading, the
    // members change only in the block at the end, after range checks where there are any.
    float sleepThreshold = m_SleepThreshold;
    transfer.Transfer(sleepThreshold, "m_SleepThreshold");
    float contactOffset = m_DefaultContactOffset;
    transfer.Transfer(contactOffset, "m_DefaultContactOffset");
    int32_t solverIterations = m_SolverIterationCount;
    transfer.Transfer(solverIterations, "m_SolverIterationCount");
    if (transfer.IsOldVersion(1))
        transfer.Transfer(m_QueriesHitTriggers, "m_RaycastsHitTriggers");
    else
        transfer.Transfer(m_QueriesHitTriggers, "m_QueriesHitTriggers");
    transfer.Transfer(m_EnableAdaptiveForce, "m_EnableAdaptiveForce");
    // The two bools before this leave the stream at an odd offset; the array that follows has to
    // start aligned.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kNotEditableFlag);
    if (transfer.IsReading() && GetPhysXPhysics() != nullptr)
    {
        m_SleepThreshold = sleepThreshold;
        m_SolverIterationCount = ClampSolverIterations(solverIterations);
        SetDefaultContactOffset(contactOffset);
    }
}

OXLEN_DEFINE_TRANSFER(PhysicsManager)

void PhysicsManager::SetDefaultContactOffset(float offset)
{
    if (GetPhysXPhysics() == nullptr)
        return;
    // The negated comparison also refuses NaN, since every comparison with NaN is false.
    if (!(offset > 0.0f))
    {
        ErrorString("The default contact offset must be greater than zero");
        return;
    }
    m_DefaultContactOffset = offset;
}

bool PhysicsManager::IsLayerCollisionIgnored(int32_t a, int32_t b) const
{
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount)
    {
        ErrorString(Format("layer numbers must be between 0 and %d", kLayerCount - 1).c_str());
        return false;
    }
    // Stored data can bring a matrix with fewer than 32 rows; a layer without a row collides with
    // everything.
    if (static_cast<size_t>(a) >= m_LayerCollisionMatrix.size())
        return false;
    // A set bit means the layers collide. If row 0 is 0xFFFFFFFB, bit 2 is clear, so (0, 2) is
    // ignored and (0, 3) is not. Only row a is read, so the answer is the same both ways round
    // only while the matrix is symmetric.
    return (m_LayerCollisionMatrix[a] & (1u << b)) == 0;
}

bool PhysicsManager::IsColliderPairIgnored(const physx::PxFilterData& first,
                                           const physx::PxFilterData& second) const
{
    const Collider* a = ColliderFromFilterWords(first.word1, first.word3);
    const Collider* b = ColliderFromFilterWords(second.word1, second.word3);
    if (a == nullptr || b == nullptr)
        return false;
    return a->IgnoresCollisionWith(b);
}

// Changes the kit's existing default material in place instead of swapping it, so shapes that
// already use it take the new values. The reference is resolved and cached first, even when there
// is no kit material to update.
void PhysicsManager::ApplyDefaultMaterial()
{
    m_CachedDefaultMaterial = m_DefaultMaterial;
    physx::PxMaterial* material = GetDefaultPhysXMaterial();
    if (material == nullptr)
        return;
    if (m_CachedDefaultMaterial != nullptr)
    {
        m_CachedDefaultMaterial->UpdatePhysXMaterial(material);
        return;
    }
    material->setDynamicFriction(0.6f);
    material->setStaticFriction(0.6f);
    material->setRestitution(0.0f);
}

void PhysicsManager::SetBodyDepth(int32_t depth, IntrusiveListNode<Rigidbody>& node)
{
    // The last bucket is shared, so depth 62 still has its own while 63 and 100 both land in
    // bucket 63. There bodies keep the order they were linked in, not parents first. The max below
    // sends a negative depth to bucket 0.
    if (depth >= kDepthBucketCount - 1)
    {
        ErrorString(
            "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthBucketCount - 1;
    }
    m_DepthBuckets[std::max(depth, 0)].PushBack(node);
}

void PhysicsManager::LinkInterpolationRecord(RigidbodyInterpolationRecord& record)
{
    m_InterpolationList.PushBack(record.node);
}

void PhysicsManager::ReportPendingReports()
{
    while (!m_PendingReports.IsEmpty())
    {
        PendingPhysicsReport& report = *m_PendingReports.Front().GetOwner();
        // Unlinked before it is reported, so each record is reported once and the loop ends.
        report.node.Unlink();
        // The message is built in a copy, since the record and its text belong to the component.
        EngineString text = report.text;
        text += " ";
        text += GetHierarchyPathText(report.context);
        const auto* meshCollider = DynamicCast<MeshCollider>(report.context);
        if (const Mesh* mesh = meshCollider != nullptr ? meshCollider->GetMesh() : nullptr)
        {
            text += ", Mesh asset path \"\" Mesh name \"";
            text += mesh->GetName();
            text += "\"";
        }
        ErrorStringObject(text.c_str(), report.context != nullptr ? report.context->GetInstanceID() : 0);
    }
}

void PhysicsManager::SimulateFixedStep()
{
    physx::PxScene* scene = GetPhysXScene();
    if (GetPhysXPhysics() == nullptr || scene == nullptr)
        return;
    ReportPendingReports();
    for (auto* node = m_InterpolationList.Begin(); node != m_InterpolationList.End(); node = node->GetNext())
    {
        RigidbodyInterpolationRecord& record = *node->GetOwner();
        // Clearing skip lets InterpolateBodies move this body again after the step.
        record.skip = 0;
        physx::PxRigidDynamic* actor = record.body->GetActor();
        // Only mode 1 blends from a saved pose, which must be taken before the scene steps; mode 2
        // works from the velocity and needs none.
        if (record.body->GetInterpolation() == 1 && actor != nullptr)
        {
            const physx::PxTransform pose = actor->getGlobalPose();
            record.savedPosition = ToVector3f(pose.p);
            record.savedRotation = ToQuaternionf(pose.q);
        }
    }
    const float elapsed = GetTimeManager().GetFixedDeltaTime();
    // Returns after the results are fetched, so the actors' poses read below are those of this
    // step and its reports are already buffered.
    SimulatePhysicsScene(*scene, elapsed, GetSceneStepTask());
    m_SimulatedTime += elapsed;

    SetTransformMessagesEnabled(false);
    // A velocity message's handler may deactivate bodies, which unlinks their nodes: the walk takes the next
    // node first and ends the bucket when that one left it; destruction waits until the walk is done.
    const bool destructionWasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    for (IntrusiveList<Rigidbody>& bucket : m_DepthBuckets)
    {
        auto* node = bucket.Begin();
        while (node != bucket.End())
        {
            auto* next = node->GetNext();
            WriteBackBody(*node->GetOwner());
            if (next != bucket.End() && !next->IsLinked())
                break;
            node = next;
        }
    }
    // Puts back the earlier state instead of plain false, so a caller that had forbidden
    // destruction keeps its ban.
    SetDestroyImmediateForbidden(destructionWasForbidden);
    SetTransformMessagesEnabled(true);
    // Comes last so that handlers see every pose written above, and transforms they move reach the
    // colliders again.
    DispatchSimulationEvents();
}

void PhysicsManager::WriteBackBody(Rigidbody& body)
{
    physx::PxRigidDynamic* actor = body.GetActor();
    // A sleeping actor is not moving, so its transform is left alone.
    if (actor == nullptr || actor->isSleeping())
        return;
    // Runs before the pose is read, so the transform gets the constrained pose, and before the
    // next test, so transform-driven bodies are constrained too.
    if (body.GetConstraints() != 0)
        body.EnforceConstraints();
    if (body.IsTransformDriven())
        return;
    GameObject* gameObject = body.GetGameObject();
    const physx::PxTransform pose = actor->getGlobalPose();
    gameObject->GetTransformComponent()->SetPositionAndRotation(ToVector3f(pose.p), ToQuaternionf(pose.q));
    constexpr int32_t kVelocityChangeMaskBit = 0x20;
    if ((gameObject->GetSupportedMessages() & kVelocityChangeMaskBit) != 0)
    {
        const Vector3f velocity = ToVector3f(actor->getLinearVelocity());
        MessageData data(&velocity, kMessageParameterVelocityChange);
        // The handler may deactivate this body, so nothing here uses it after the message is sent.
        gameObject->SendMessage(Messages::OnDidVelocityChange, data);
    }
}

// Undoes InterpolateBodies: the transforms it left hold blended or extrapolated poses, which must
// not pass for simulated ones once stepping starts. Sleeping bodies are skipped here as they are
// there.
void PhysicsManager::RestoreBodyPoses()
{
    for (auto* node = m_InterpolationList.Begin(); node != m_InterpolationList.End(); node = node->GetNext())
    {
        Rigidbody& body = *node->GetOwner()->body;
        physx::PxRigidDynamic* actor = body.GetActor();
        if (actor == nullptr || actor->isSleeping() || body.GetGameObject() == nullptr)
            continue;
        const physx::PxTransform pose = actor->getGlobalPose();
        body.GetGameObject()->GetTransformComponent()->SetPositionAndRotationWithoutNotification(
            ToVector3f(pose.p), ToQuaternionf(pose.q));
    }
}

void PhysicsManager::InterpolateBodies()
{
    if (!m_RigidbodyClassPresent)
        return;
    const int32_t message = Messages::OnTransformChanged.messageIndex;
    // The poses written below are for display. Colliders and rigidbodies both stop handling
    // transform changes meanwhile, or these poses would be taken as moves and fed back to the
    // actors.
    SetTransformMessagesEnabled(false);
    SetClassHandlesMessage(ClassID::Rigidbody, message, false);
    const TimeManager& time = GetTimeManager();
    // Time since the latest fixed step. With a fixed delta of 0.02 and 0.015 elapsed, the fraction
    // below is 0.75. Only the fraction is clamped to 0..1; extrapolation uses the elapsed time as
    // it is.
    const float elapsed =
        static_cast<float>(time.GetCurTime()) - static_cast<float>(time.GetFixedTime().currentTime);
    const float fraction = std::clamp(elapsed / time.GetFixedDeltaTime(), 0.0f, 1.0f);
    for (auto* node = m_InterpolationList.Begin(); node != m_InterpolationList.End(); node = node->GetNext())
    {
        const RigidbodyInterpolationRecord& record = *node->GetOwner();
        Rigidbody& body = *record.body;
        physx::PxRigidDynamic* actor = body.GetActor();
        // A record with skip set keeps its transform as it is until the next fixed step clears the
        // mark.
        if (record.skip != 0 || actor == nullptr || actor->isSleeping() || body.GetGameObject() == nullptr)
            continue;
        const physx::PxTransform pose = actor->getGlobalPose();
        const Vector3f current = ToVector3f(pose.p);
        const Quaternionf currentRotation = ToQuaternionf(pose.q);
        Vector3f position = current;
        Quaternionf rotation = currentRotation;
        if (body.GetInterpolation() == 2)
        {
            // Mode 2 runs ahead of the simulated pose: at x = 10 with velocity 4 and 0.015
            // elapsed, x becomes 10.06.
            position = current + ToVector3f(actor->getLinearVelocity()) * elapsed;
            const physx::PxVec3 angular = actor->getAngularVelocity();
            const float speed = angular.magnitude();
            // The speed is a divisor below, so a body that hardly turns keeps its current
            // rotation.
            if (speed > 1e-5f)
            {
                // A quaternion holds half the turned angle: at 2 radians per second for 0.01
                // seconds the turn is 0.02 and half is 0.01. Dividing by speed makes the axis unit
                // length before the sine scales it.
                const float half = elapsed * speed * 0.5f;
                const physx::PxVec3 axis = angular * (std::sin(half) / speed);
                Quaternionf step(axis.x, axis.y, axis.z, std::cos(half));
                const float length = Magnitude(step);
                step = length < 1e-5f ? Quaternionf::Identity() : Normalize(step);
                // The step goes on the left because the kit's angular velocity is in world space.
                rotation = step * currentRotation;
            }
        }
        else if (body.GetInterpolation() == 1)
        {
            // Mode 1 trails the simulation: with fraction 0.75, saved x = 1 and current x = 3, x
            // becomes 2.5. At fraction 1 the simulated pose is reached.
            position = current * fraction + record.savedPosition * (1.0f - fraction);
            rotation = Slerp(record.savedRotation, currentRotation, fraction);
        }
        // The notifying setter is used, so classes other than colliders and rigidbodies still hear
        // of the change.
        body.GetGameObject()->GetTransformComponent()->SetPositionAndRotation(position, rotation);
    }
    SetTransformMessagesEnabled(true);
    SetClassHandlesMessage(ClassID::Rigidbody, message, true);
}

// The switch works on whole classes, not single objects, so each switch-off needs a switch-on
// before control goes back to code that moves transforms. Rigidbody handling is not switched here.
void PhysicsManager::SetTransformMessagesEnabled(bool enabled)
{
    for (int32_t classID : m_ColliderClassIDs)
        SetClassHandlesMessage(classID, Messages::OnTransformChanged.messageIndex, enabled);
    m_TransformMessagesEnabled = enabled;
}

void PhysicsManager::RecreateSceneIfEmpty()
{
    physx::PxScene* scene = GetPhysXScene();
    if (GetPhysXPhysics() == nullptr || scene == nullptr)
        return;
    // The pairs are dropped even if the scene turns out to be in use and is kept.
    m_StayPairs.clear();
    m_OtherPairs.clear();
    // Waits for a step still in progress, as actors must not be counted, nor the scene released,
    // in the middle of one.
    scene->fetchResults(true);
    if (scene->getNbActors(physx::PxActorTypeSelectionFlag::eRIGID_DYNAMIC) != 0 ||
        scene->getNbActors(physx::PxActorTypeSelectionFlag::eRIGID_STATIC) != 0)
        return;
    // The list is kept across the rebuild, so the same materials whose kit objects are released
    // here can be awakened once the new scene exists.
    dynamic_array<Object*> materials(kMemTempAlloc);
    FindObjectsOfClass(PhysicMaterial::kClassID, materials, false);
    ReleaseMaterialObjectsPhysX(materials);
    // Detached first, so the release of the old scene cannot call back into the manager.
    scene->setSimulationEventCallback(nullptr);
    ReleasePhysicsScene();
    CreatePhysicsScene(m_EnableAdaptiveForce);
    if (physx::PxScene* renewed = GetPhysXScene())
    {
        renewed->setSimulationEventCallback(nullptr);
        renewed->setSimulationEventCallback(this);
    }
    for (Object* material : materials)
        material->AwakeFromLoad(kAwakePlain);
    // Hands gravity, the bounce threshold and the default material to the new scene's set-up.
    AwakeFromLoad(kAwakePlain);
}

// The kit may call this on worker threads during a step, so it must only read manager state. It
// runs per pair of overlapping bounds and has to stay cheap.
physx::PxFilterFlags SimulationFilterShader(physx::PxFilterObjectAttributes attributes0,
                                            physx::PxFilterData data0,
                                            physx::PxFilterObjectAttributes attributes1,
                                            physx::PxFilterData data1, physx::PxPairFlags& pairFlags,
                                            const void*, physx::PxU32)
{
    constexpr physx::PxU32 kCollisionsDisabled = 0x10;
    const PhysicsManager* manager = FindPhysicsManager();
    // The low byte of word 0 is the layer. Before the manager exists, neither layers nor ignore
    // lists reject a pair.
    const bool ignoredByLayer =
        manager != nullptr && manager->IsLayerCollisionIgnored(static_cast<int32_t>(data0.word0 & 0xff),
                                                               static_cast<int32_t>(data1.word0 & 0xff));
    const bool ignoredPair = manager != nullptr && manager->IsColliderPairIgnored(data0, data1);
    if ((data0.word2 & kCollisionsDisabled) != 0 || ignoredByLayer || ignoredPair ||
        (data1.word2 & kCollisionsDisabled) != 0)
        return physx::PxFilterFlag::eSUPPRESS;
    // Either shape can ask for a notification. Words 0x0405 and 0x0802 combine to 0x0C07, and the
    // shift drops the layer byte and leaves 0x0C.
    physx::PxU16 flags = static_cast<physx::PxU16>((data0.word0 | data1.word0) >> 8);
    if (((attributes0 | attributes1) & physx::PxFilterObjectFlag::eTRIGGER) != 0)
        flags |= 0x14;
    else
        flags |= 0x401;
    // Matches bits of one word 2 against bits two places higher in the other, in both directions,
    // so the order of the shapes does not matter. With 0x1 and 0x4 the test passes; with 0x1 on
    // both sides it fails.
    if (((data0.word2 & (data1.word2 >> 2)) | (data1.word2 & (data0.word2 >> 2))) & 0x3FF3)
        flags |= 0x801;
    pairFlags = physx::PxPairFlags(flags);
    return physx::PxFilterFlag::eDEFAULT;
}

PhysicsManager& GetPhysicsManager()
{
    // The cast is unchecked, so this slot must hold nothing but a PhysicsManager.
    return static_cast<PhysicsManager&>(GetManagerFromTable(kPhysicsManagerSlot));
}

PhysicsManager* FindPhysicsManager()
{
    return static_cast<PhysicsManager*>(FindManagerInTable(kPhysicsManagerSlot));
}

// Hooks the physics start-up and clean-up to the class, so they depend on this registration.
void RegisterPhysicsManagerClass()
{
    RegisterClassOf<PhysicsManager>(&InitializePhysics, nullptr, &CleanupPhysics);
}
