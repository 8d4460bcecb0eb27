/*
 * Drives the 2D world through each fixed step and smooths body transforms between steps.
 * SimulateFixedStep saves the old poses, steps the world, copies the results to the transforms and
 * then reports contacts; InterpolateBodies later reads the saved poses to place transforms for a
 * frame. The two share each body's interpolation record and the list of interpolating bodies,
 * which is rebuilt during write-back when its dirty flag is set. Transform messages are switched
 * off around both kinds of write and on again afterwards. The functions at the end create, publish
 * and destroy the single manager.
 */
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/contacts/Collision2DToScript.h"
#include "Runtime/physics2d/contacts/ContactTable2D.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/queries/Physics2DQueries.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/time/TimeManager.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <cmath>

namespace
{
// Set by CreatePhysics2DModule and cleared by DestroyPhysics2DModule, which frees the object;
// other holders only borrow it.
Physics2DManager* g_Physics2DManager = nullptr;

// The rotation q turned about the world Z axis by the angle (the turn multiplied on the left).
Quaternionf TurnAboutZ(float angle, const Quaternionf& rotation)
{
    // A quaternion stores half the angle, in radians: a quarter turn of 1.5708 gives z = w =
    // 0.7071.
    const float half = angle * 0.5f;
    return Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)) * rotation;
}

// The angle about Z a rotation carries.
float AngleAboutZ(const Quaternionf& rotation)
{
    // Undoes the half angle: z = w = 0.7071 gives 2 * 0.7854 = 1.5708. x and y are ignored, so a
    // tilted rotation yields only its turn about Z, and a TurnAboutZ by d raises this angle by d,
    // up to whole turns.
    return 2.0f * std::atan2(rotation.z, rotation.w);
}

bool IsFinitePose(const b2Body& body)
{
    const b2Vec2& position = body.GetPosition();
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(body.GetAngle());
}

// Each joint of the body whose user data names a joint component is cleaned up and, when active, made again.
void RecreateJoints(b2Body& body)
{
    b2JointEdge* edge = body.GetJointList();
    while (edge != nullptr)
    {
        // Taken before the cleanup, which may destroy the joint and this edge with it. Box2D puts
        // new joints at the head of the list, so the walk does not meet the ones made here.
        b2JointEdge* next = edge->next;
        auto* joint = reinterpret_cast<PhysicsJoint2D*>(edge->joint->GetUserData().pointer);
        if (joint != nullptr)
        {
            joint->CleanupJoint();
            if (joint->IsJointActive())
                joint->CreateJoint();
        }
        edge = next;
    }
}

// Fills the first slot of the module's callbacks, as nothing has to happen before creation.
void NoWorkBeforePhysics2DCreation() {}
} // namespace

Physics2DManager::Physics2DManager() : m_ColliderClassIDs(kMemPhysics2D)
{
    // Collected once here; SetTransformMessagesEnabled walks this list at each switch.
    FindDerivedClassIDs(ClassID::Collider2D, m_ColliderClassIDs, true);
}

Physics2DManager::~Physics2DManager()
{
    // The nodes live inside the bodies and updaters, which can outlive the manager. Unlinking them
    // leaves none pointing into freed list heads.
    while (!m_InterpolationList.IsEmpty())
        m_InterpolationList.Front().Unlink();
    for (IntrusiveList<PhysicsBody2D>& bucket : m_BodyBuckets)
        while (!bucket.IsEmpty())
            bucket.Front().Unlink();
    while (!m_FixedUpdaters.IsEmpty())
        m_FixedUpdaters.Front().Unlink();
}

// On a miss the function returns false and leaves hit untouched.
bool Physics2DManager::Raycast(const Ray& ray, uint32_t layerMask, RaycastHit2D& hit, float distance)
{
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    if (Physics2DGetRayIntersectionAll(ray, static_cast<int32_t>(layerMask), distance, hits) == 0)
        return false;
    hit = hits[0];
    return true;
}

// The attached body's object wins over the collider's own: a collider on a child object whose body
// sits on the parent gives the parent. The class test must come before the static_cast.
GameObject* Physics2DManager::GetHitObject(const RaycastHit2D& hit)
{
    if (hit.collider == nullptr)
        return nullptr;
    if (IsDerivedFrom(hit.collider->GetClassID(), ClassID::Collider2D))
        if (const PhysicsBody2D* body = static_cast<const Collider2D*>(hit.collider)->GetAttachedRigidbody())
            return body->GetGameObject();
    return hit.collider->GetGameObject();
}

// The pointer arrives untyped, so the caller must pass a ContactRecord2D; nothing here can check
// it.
ScriptingObject* Physics2DManager::MakeCollision2D(void* collisionData)
{
    if (collisionData == nullptr)
        return nullptr;
    return ConvertContactToScript(*static_cast<const ContactRecord2D*>(collisionData));
}

void Physics2DManager::AddBody(PhysicsBody2D& body, int32_t depth)
{
    // A depth of 70 goes to bucket 63 and a negative one to bucket 0. Setting the dirty flag makes
    // the next write-back rebuild the interpolation list with this body considered.
    m_BodyBuckets[std::clamp(depth, 0, kBodyBucketCount - 1)].PushBack(body.GetBucketNode());
    m_InterpolationListDirty = 1;
}

void Physics2DManager::AddFixedUpdater(Physics2DFixedUpdater& updater)
{
    m_FixedUpdaters.PushBack(updater.GetFixedUpdateNode());
}

void Physics2DManager::IgnoreColliderPair(const Collider2D* a, const Collider2D* b, bool ignore)
{
    // Ordering by address makes (a, b) and (b, a) one entry. IsColliderPairIgnored must build its
    // key the same way. The set does not count: ignoring a pair twice still takes one call to
    // undo.
    const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    if (ignore)
        m_IgnoredPairs.insert(key);
    else
        m_IgnoredPairs.erase(key);
}

bool Physics2DManager::IsColliderPairIgnored(const Collider2D* a, const Collider2D* b) const
{
    if (m_IgnoredPairs.empty())
        return false;
    return m_IgnoredPairs.count(a < b ? std::make_pair(a, b) : std::make_pair(b, a)) != 0;
}

void Physics2DManager::SetTransformMessagesEnabled(bool enabled)
{
    // The switch works per class, so it affects the colliders of the whole program and not just
    // those of one body.
    for (int32_t classID : m_ColliderClassIDs)
        SetClassHandlesMessage(classID, Messages::OnTransformChanged.messageIndex, enabled);
    m_TransformMessagesEnabled = enabled ? 1 : 0;
}

void Physics2DManager::SimulateFixedStep()
{
    Physics2DWorld* world = GetPhysics2DWorld();
    const Physics2DSettings* settings = FindPhysics2DSettings();
    // Without a world or settings the whole step is skipped, fixed updaters included.
    if (world == nullptr || world->GetBox2DWorld() == nullptr || settings == nullptr)
        return;
    const float fixedDeltaTime = GetTimeManager().GetFixedDeltaTime();

    for (auto* node = m_FixedUpdaters.Begin(); node != m_FixedUpdaters.End();)
    {
        // Read before the call, so an updater may unlink its own node inside FixedUpdate.
        auto* next = node->GetNext();
        Physics2DFixedUpdater& updater = *node->GetOwner();
        if (updater.GetFixedUpdateWanted())
            updater.FixedUpdate(fixedDeltaTime);
        node = next;
    }

    // Must run before the step: the pose written after the last step becomes the start of the next
    // interpolation, and the write-back then stores the new end in current.
    for (auto* node = m_InterpolationList.Begin(); node != m_InterpolationList.End(); node = node->GetNext())
    {
        Body2DInterpolationRecord& record = *node->GetOwner();
        const b2Body* body = record.body->GetBody();
        if (body == nullptr || !body->IsEnabled())
            continue;
        if (record.body->GetInterpolation() != kBody2DInterpolateNone)
        {
            record.previous = record.current;
            record.hasPrevious = true;
        }
        else
        {
            record.hasPrevious = false;
        }
    }

    world->Step(fixedDeltaTime, settings->GetVelocityIterations(), settings->GetPositionIterations());

    SetTransformMessagesEnabled(false);
    // Emptied only when dirty, and filled again by WriteBackBody. The flag therefore has to stay
    // set until every bucket is done, or later bodies would be missing from the list.
    if (m_InterpolationListDirty != 0)
        while (!m_InterpolationList.IsEmpty())
            m_InterpolationList.Front().Unlink();
    // Shallow buckets go first because moving a parent's transform carries its children along; a
    // child written earlier would be displaced again.
    for (IntrusiveList<PhysicsBody2D>& bucket : m_BodyBuckets)
        for (auto* node = bucket.Begin(); node != bucket.End(); node = node->GetNext())
            WriteBackBody(*node->GetOwner());
    m_InterpolationListDirty = 0;
    SetTransformMessagesEnabled(true);

    // The former value is put back instead of plain false, so a ban already set by the caller
    // survives the report.
    const bool destructionWasForbidden = IsDestroyImmediateForbidden();
    SetDestroyImmediateForbidden(true);
    world->ReportContacts();
    SetDestroyImmediateForbidden(destructionWasForbidden);
}

void Physics2DManager::WriteBackBody(PhysicsBody2D& component)
{
    b2Body* body = component.GetBody();
    if (body == nullptr || !body->IsEnabled())
        return;
    Body2DInterpolationRecord& record = component.GetInterpolationRecord();
    const bool isStatic = body->GetType() == b2_staticBody;
    // A velocity stored on the record is applied after the step, so it first moves the body in the
    // next one. The request is consumed even when a static body cannot use it.
    if (record.hasPendingLinearVelocity)
    {
        record.hasPendingLinearVelocity = false;
        const b2Vec2 velocity(record.pendingLinearVelocity.x, record.pendingLinearVelocity.y);
        if (!isStatic)
        {
            // A zero velocity does not wake a sleeping body.
            if (velocity.x != 0.0f || velocity.y != 0.0f)
                body->SetAwake(true);
            body->SetLinearVelocity(velocity);
        }
    }
    body->SetLinearDamping(component.GetLinearDamping());
    if (record.hasPendingAngularVelocity)
    {
        record.hasPendingAngularVelocity = false;
        if (!isStatic && !body->IsFixedRotation())
        {
            if (record.pendingAngularVelocity != 0.0f)
                body->SetAwake(true);
            body->SetAngularVelocity(record.pendingAngularVelocity);
        }
    }
    body->SetAngularDamping(component.GetAngularDamping());
    // Done before the awake test below, so a sleeping body also gets its place in a rebuilt list.
    if (m_InterpolationListDirty != 0 && component.GetInterpolation() != kBody2DInterpolateNone)
        m_InterpolationList.PushBack(record.node);

    // A sleeping body has not moved, so its transform and record keep their values.
    if (!body->IsAwake())
        return;
    // A NaN or infinite pose would spread into the transform. The body restarts at the origin, at
    // rest, and its joints are made again, since the impulses Box2D keeps in them for the next
    // solve may be non-finite too.
    if (!IsFinitePose(*body))
    {
        body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        if (!body->IsFixedRotation())
            body->SetAngularVelocity(0.0f);
        RecreateJoints(*body);
    }
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr)
        return;
    Transform& transform = *gameObject->GetTransformComponent();
    Vector3f position = transform.GetPosition();
    const Quaternionf rotation = transform.GetRotation();
    position.x = body->GetPosition().x;
    position.y = body->GetPosition().y;
    // Only the difference is turned, so a tilt about X or Y survives. With the body at 1.0 and the
    // transform at 0.25, the transform turns by 0.75. The position likewise keeps its z.
    const Quaternionf turned = TurnAboutZ(body->GetAngle() - AngleAboutZ(rotation), rotation);
    // Only the collider classes have their messages off here, not the body class, so the flag
    // marks this one change as the manager's own write.
    record.writing = true;
    transform.SetPositionAndRotation(position, turned);
    record.written = Body2DPose{position, turned};
    // current holds the step's result, while written holds whatever was last put in the transform.
    // InterpolateBodies changes only written, so every frame until the next step starts from the
    // same poses.
    record.current = record.written;
    record.writing = false;
}

void Physics2DManager::InterpolateBodies()
{
    if (m_InterpolationList.IsEmpty())
        return;
    const int32_t message = Messages::OnTransformChanged.messageIndex;
    SetTransformMessagesEnabled(false);
    // Unlike the write-back, this pass silences the body class too. The early return above comes
    // before both switches, so they are always paired with the two at the end.
    SetClassHandlesMessage(ClassID::PhysicsBody2D, message, false);
    const TimeManager& time = GetTimeManager();
    const float elapsed =
        static_cast<float>(time.GetCurTime()) - static_cast<float>(time.GetFixedTime().currentTime);
    // The share of a step passed since the last one: 0.005 elapsed of a 0.02 step gives 0.25. It
    // is capped at 1, so interpolation does not run past the current pose.
    const float ratio = std::min(elapsed / time.GetFixedDeltaTime(), 1.0f);
    for (auto* node = m_InterpolationList.Begin(); node != m_InterpolationList.End(); node = node->GetNext())
    {
        Body2DInterpolationRecord& record = *node->GetOwner();
        PhysicsBody2D& component = *record.body;
        const b2Body* body = component.GetBody();
        // hasPrevious is false until a snapshot has been taken with interpolation on, so a body
        // without one stays where the step put it.
        if (body == nullptr || !body->IsEnabled() || component.GetInterpolation() == kBody2DInterpolateNone ||
            !record.hasPrevious || !body->IsAwake() || component.GetGameObject() == nullptr)
            continue;
        Body2DPose pose = record.current;
        if (component.GetInterpolation() == kBody2DExtrapolate)
        {
            const b2Vec2 bodyVelocity = body->GetLinearVelocity();
            // A pending velocity reaches the body only in the next write-back, so it takes
            // precedence here. At 4 units per second and 0.005 elapsed the pose moves 0.02 ahead;
            // this uses elapsed, which is not capped as ratio is.
            const Vector2f velocity = record.hasPendingLinearVelocity
                                          ? record.pendingLinearVelocity
                                          : Vector2f(bodyVelocity.x, bodyVelocity.y);
            pose.position.x += elapsed * velocity.x;
            pose.position.y += elapsed * velocity.y;
            const float angular =
                record.hasPendingAngularVelocity ? record.pendingAngularVelocity : body->GetAngularVelocity();
            if (std::fabs(angular) > 1e-5f)
                pose.rotation = TurnAboutZ(elapsed * angular, record.current.rotation);
        }
        else
        {
            // The frame time can lie before the fixed time, which makes ratio negative; 0 then
            // gives the previous pose. With t = 0.25, x going from 1 to 3 is placed at 1.5.
            const float t = std::max(ratio, 0.0f);
            pose.position =
                record.previous.position + (record.current.position - record.previous.position) * t;
            pose.rotation = Slerp(record.previous.rotation, record.current.rotation, t);
        }
        Transform& transform = *component.GetGameObject()->GetTransformComponent();
        // The z comes from the transform and not from the snapshots, so a change of depth made
        // between steps is kept.
        pose.position.z = transform.GetPosition().z;
        record.writing = true;
        transform.SetPositionAndRotation(pose.position, pose.rotation);
        record.written = pose;
        record.writing = false;
    }
    SetClassHandlesMessage(ClassID::PhysicsBody2D, message, true);
    SetTransformMessagesEnabled(true);
}

Physics2DManager* GetPhysics2DModule()
{
    return g_Physics2DManager;
}

void CreatePhysics2DModule()
{
    // A second call keeps the existing manager.
    if (g_Physics2DManager != nullptr)
        return;
    // Built by placement new in labelled memory, so destruction has to call the destructor by hand
    // and free with the same label; delete would not match.
    void* memory = OXLEN_MALLOC_ALIGNED(kMemPhysics2D, sizeof(Physics2DManager), 16);
    g_Physics2DManager = new (memory) Physics2DManager();
    SetPhysics2DManager(g_Physics2DManager);
    ServiceSlot<ScriptCollision2DObjects>::Install(g_Physics2DManager);
}

void DestroyPhysics2DModule()
{
    if (g_Physics2DManager == nullptr)
        return;
    SetPhysics2DManager(nullptr);
    // The slot is cleared only while it still holds this manager, so another object installed
    // since is left in place.
    if (ServiceSlot<ScriptCollision2DObjects>::Get() == g_Physics2DManager)
        ServiceSlot<ScriptCollision2DObjects>::Install(nullptr);
    g_Physics2DManager->~Physics2DManager();
    OXLEN_FREE(kMemPhysics2D, g_Physics2DManager);
    // Cleared last: GetPhysics2DModule still returns the manager while its destructor runs.
    g_Physics2DManager = nullptr;
}

void RegisterPhysics2DModule()
{
    RegisterEngineModule({&NoWorkBeforePhysics2DCreation, &CreatePhysics2DModule, &DestroyPhysics2DModule});
}

void UnregisterPhysics2DModule()
{
    // Names the same three functions as RegisterPhysics2DModule; change both together.
    UnregisterEngineModule({&NoWorkBeforePhysics2DCreation, &CreatePhysics2DModule, &DestroyPhysics2DModule});
}
