/*
 * Runs a PhysX-style scene on a Bullet discrete world. simulate() brings the bodies up to date and
 * starts a task that steps the world; during the narrow phase the callbacks here ask the shape
 * pairs whether two shapes collide and whether the solver gets their contacts. After the step,
 * collectReports compares each pair's touch state with the previous step and writes the events,
 * which fetchResults delivers on its caller's thread. ShapePair is the shared record: the narrow
 * phase marks it seen, and the report pass reads and resets it. Touches lost through removals wait
 * in a separate list for the next delivery.
 */
#include "Platform/PhysX/internal/SceneSimulation.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletTags.h"
#include "Platform/PhysX/internal/KitServices.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace physx::kit
{
namespace
{
// The kit shape of one side of a manifold point: the object's own shape, or its compound's child.
PxShape* ShapeAtSide(const btCollisionObject* object, int childIndex)
{
    const btCollisionShape* shape = object->getCollisionShape();
    if (PxShape* single = ShapeOf(shape))
        return single;
    if (!shape->isCompound())
        return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        return nullptr;
    return ShapeOf(compound->getChildShape(childIndex));
}

bool ManifoldShapes(const btPersistentManifold& manifold, PxShape*& first, PxShape*& second)
{
    // Point 0 speaks for the whole manifold. Without points there are no child indices to read, so
    // an empty manifold gives false and leaves both outputs untouched.
    if (manifold.getNumContacts() == 0)
        return false;
    const btManifoldPoint& point = manifold.getContactPoint(0);
    first = ShapeAtSide(manifold.getBody0(), point.m_index0);
    second = ShapeAtSide(manifold.getBody1(), point.m_index1);
    return first != nullptr && second != nullptr;
}

// Friction and restitution of a new contact point from the two shapes' materials, each combined by the
// higher of the two materials' modes. Bullet has one friction coefficient: the dynamic one.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                      const btCollisionObjectWrapper* second, int, int)
{
    // A triangle of a mesh comes as a shape of its own; the mesh shape is the object's.
    const PxShape* firstShape = ShapeOf(first->getCollisionShape());
    if (firstShape == nullptr)
        firstShape = SingleShapeOf(first->getCollisionObject());
    const PxShape* secondShape = ShapeOf(second->getCollisionShape());
    if (secondShape == nullptr)
        secondShape = SingleShapeOf(second->getCollisionObject());
    if (firstShape == nullptr || secondShape == nullptr)
        return false;
    const PxMaterial& a = firstShape->material();
    const PxMaterial& b = secondShape->material();
    const auto frictionMode = std::max(a.getFrictionCombineMode(), b.getFrictionCombineMode());
    const auto restitutionMode = std::max(a.getRestitutionCombineMode(), b.getRestitutionCombineMode());
    // Bullet fills in its own combined values before it calls this function, so writing to the
    // point here overrides them.
    point.m_combinedFriction =
        CombineMaterialValues(frictionMode, a.getDynamicFriction(), b.getDynamicFriction());
    point.m_combinedRestitution =
        CombineMaterialValues(restitutionMode, a.getRestitution(), b.getRestitution());
    return false;
}

// The filter of a pair of child shapes inside a compound collision: the pair's filter decision.
bool FilterChildPair(const btCollisionShape* first, const btCollisionShape* second)
{
    PxShape* firstShape = ShapeOf(first);
    PxShape* secondShape = ShapeOf(second);
    // Bullet passes no context to this function, so the scene is reached through the first shape's
    // actor. Returning true lets a pair collide for which no filter decision can be looked up.
    if (firstShape == nullptr || secondShape == nullptr || firstShape->getActor() == nullptr ||
        firstShape->getActor()->getScene() == nullptr)
        return true;
    ShapePair& pair =
        firstShape->getActor()->getScene()->simulation().pairs().pairFor(*firstShape, *secondShape);
    // Marks the pair as still near in this step, even when it is filtered out; collectReports
    // forgets unseen pairs that do not touch.
    pair.seen = true;
    return pair.collides;
}

// The hooks are process-wide Bullet globals shared by all scenes, so they are set once even if
// scenes are created on several threads.
void InstallBulletCallbacks()
{
    static std::once_flag installed;
    std::call_once(installed,
                   []
                   {
                       gContactAddedCallback = &CombineMaterials;
                       gCompoundChildShapePairCallback = &FilterChildPair;
                       gCompoundCompoundChildShapePairCallback = &FilterChildPair;
                   });
}

// Marks the manifolds of an object pair by what their shape pairs decided: a pair that does not solve keeps
// its points for the reports but gives them to no solver.
void ReviewManifolds(ShapePairs& pairs, btCollisionAlgorithm& algorithm)
{
    btManifoldArray manifolds;
    algorithm.getAllContactManifolds(manifolds);
    for (int index = 0; index < manifolds.size(); ++index)
    {
        btPersistentManifold* manifold = manifolds[index];
        PxShape* first = nullptr;
        PxShape* second = nullptr;
        if (!ManifoldShapes(*manifold, first, second))
            continue;
        ShapePair* pair = pairs.find(*first, *second);
        if (pair == nullptr)
            continue;
        pair->seen = true;
        // The solver takes a point only if its distance is at or below the threshold. With
        // -BT_LARGE_FLOAT a point 0.01 deep, at distance -0.01, fails that test but stays in the
        // manifold for collectReports; clearManifold removes it for both.
        if (!pair->collides)
            manifold->clearManifold();
        else
            manifold->setContactProcessingThreshold(pair->solves ? BT_LARGE_FLOAT : -BT_LARGE_FLOAT);
    }
}

// A broadphase pair of two single shapes keeps its shape pair's stamp in the word Bullet sets to zero for
// every new pair and leaves to its user.
PxU64 StampOf(const btBroadphasePair& objectPair)
{
    return static_cast<PxU64>(reinterpret_cast<std::uintptr_t>(objectPair.m_internalInfo1));
}

void Stamp(btBroadphasePair& objectPair, PxU64 stamp)
{
    objectPair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(stamp));
}

// A manifold of two single shapes keeps its shape pair's stamp in the two companion ids, which Bullet sets
// to zero for every new manifold and leaves to its user; the top bit says whether its first body holds the
// pair's second shape.
constexpr PxU32 kSwappedBit = 0x80000000u;

PxU64 StampOf(const btPersistentManifold& manifold, bool& swapped)
{
    // Stamp 0x500000003 with swapped set is stored as A = 0x80000003 and B = 5, and reads back as
    // the same stamp and true. Bit 31 of a stamp must be zero, as the mask drops it here.
    const auto low = static_cast<PxU32>(manifold.m_companionIdA);
    swapped = (low & kSwappedBit) != 0;
    return (static_cast<PxU64>(static_cast<PxU32>(manifold.m_companionIdB)) << 32) | (low & ~kSwappedBit);
}

void Stamp(btPersistentManifold& manifold, PxU64 stamp, bool swapped)
{
    manifold.m_companionIdA = static_cast<int>(static_cast<PxU32>(stamp) | (swapped ? kSwappedBit : 0u));
    manifold.m_companionIdB = static_cast<int>(static_cast<PxU32>(stamp >> 32));
}

// The shape pair of two single-shape objects: through the broadphase pair's stamp, else found by the shapes
// (and stamped); null when an object carries no single kit shape.
ShapePair* SingleShapePair(ShapePairs& pairs, btBroadphasePair& objectPair)
{
    // After the first visit the stamp answers without a lookup by shapes. A new broadphase pair
    // still carries stamp zero, for which pairForStamp has to return null.
    if (ShapePair* pair = pairs.pairForStamp(StampOf(objectPair)))
        return pair;
    const auto* first = static_cast<const btCollisionObject*>(objectPair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(objectPair.m_pProxy1->m_clientObject);
    PxShape* firstShape = SingleShapeOf(first);
    PxShape* secondShape = SingleShapeOf(second);
    if (firstShape == nullptr || secondShape == nullptr)
        return nullptr;
    ShapePair& pair = pairs.pairFor(*firstShape, *secondShape);
    Stamp(objectPair, pairs.stampOf(pair));
    return &pair;
}

// Runs the narrow phase of one object pair as its shape pairs' filter decisions say.
void NearCallback(btBroadphasePair& objectPair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info)
{
    // The cast holds because the SceneSimulation constructor installs this callback on its own
    // SceneDispatcher.
    ShapePairs& pairs = static_cast<SceneDispatcher&>(dispatcher).simulation().pairs();
    if (ShapePair* single = SingleShapePair(pairs, objectPair))
    {
        ShapePair& pair = *single;
        pair.seen = true;
        // Read now: the narrow phase may add pairs, which moves them.
        const bool solves = pair.solves;
        if (!pair.collides)
        {
            // Destroying the algorithm drops the contacts it kept from when the pair still
            // collided. Its memory came from the dispatcher, so it takes an explicit destructor
            // call and freeCollisionAlgorithm instead of delete, and the pointer is cleared so
            // that Bullet does not free it a second time.
            if (objectPair.m_algorithm != nullptr)
            {
                objectPair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(objectPair.m_algorithm);
                objectPair.m_algorithm = nullptr;
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(objectPair, dispatcher, info);
        // Only a pair that does not solve is reviewed here. The saved copy is tested because the
        // reference may no longer be valid after the narrow phase.
        if (!solves && objectPair.m_algorithm != nullptr)
            ReviewManifolds(pairs, *objectPair.m_algorithm);
        return;
    }
    // At least one side is a compound or carries no kit shape. FilterChildPair decides the child
    // pairs inside this call; the review then marks each manifold by its own pair.
    btCollisionDispatcher::defaultNearCallback(objectPair, dispatcher, info);
    if (objectPair.m_algorithm != nullptr)
        ReviewManifolds(pairs, *objectPair.m_algorithm);
}

bool IsAwake(const PxShape& shape)
{
    const PxRigidDynamic* body = shape.getActor()->is<PxRigidDynamic>();
    return body != nullptr && !body->isSleeping();
}

// One shape pair's events of a step, kept until the step's reports are written.
struct PairEvents
{
    PxShape* shapes[2];
    PxPairFlags pairFlags;
    PxPairFlags events;
    bool trigger;
    bool solves;
    const btPersistentManifold* manifold;
    bool manifoldSwapped;

    PxU32 actorId(int side) const { return shapes[side]->getActor()->id(); }
};

// With contact offsets 0.02 and 0.03 the threshold is 0.05, so a solid pair can touch while a gap
// is still open.
PxReal TouchThreshold(const PxShape& first, const PxShape& second, bool trigger)
{
    // Triggers report overlap; solid pairs touch within their contact offsets.
    return trigger ? 0.0f : first.getContactOffset() + second.getContactOffset();
}
} // namespace

void SceneStepTask::run()
{
    m_Simulation.runStep();
}

// The base class runs first because it still works on this task. stepReleased may let a waiting
// thread return and destroy the scene together with the task, so nothing may follow it.
void SceneStepTask::release()
{
    PxLightCpuTask::release();
    m_Simulation.stepReleased();
}

// The world works on the dispatcher, broadphase, solver and configuration through plain pointers,
// so all four must exist before it and outlive it.
SceneSimulation::SceneSimulation(PxScene& scene, const PxSceneDesc& description)
    : m_Scene(scene), m_Dispatcher(std::make_unique<SceneDispatcher>(&m_Configuration, *this)),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_World(std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(),
                                                        m_Solver.get(), &m_Configuration)),
      m_TaskManager(*description.cpuDispatcher), m_StepTask(*this), m_Pairs(description)
{
    InstallBulletCallbacks();
    m_Dispatcher->setNearCallback(&NearCallback);
    m_World->setGravity(ToBullet(description.gravity));
    m_World->getSolverInfo().m_restitutionVelocityThreshold = description.bounceThresholdVelocity;
}

SceneSimulation::~SceneSimulation()
{
    // removeActor takes the actor off the list, so the loop ends. Passing false leaves touching
    // bodies asleep while the scene goes away.
    while (!m_Dynamics.empty())
        removeActor(*m_Dynamics.back(), false);
    while (!m_Statics.empty())
        removeActor(*m_Statics.back(), false);
}

void SceneSimulation::addActor(PxRigidActor& actor)
{
    actor.setSceneInternal(&m_Scene);
    if (PxRigidDynamic* body = actor.is<PxRigidDynamic>())
    {
        m_Dynamics.push_back(body);
        // The body's shapes are brought up to date before it joins the world, as Bullet computes
        // its first broadphase box on insertion.
        body->synchronizeShapes();
        addBodyToWorld(*body);
        // The starting state counts as already known, so being added asleep causes no sleep
        // report.
        body->setWasSleeping(body->isSleeping());
    }
    else
        m_Statics.push_back(static_cast<PxRigidStatic*>(&actor));
    for (PxShape* shape : actor.shapes())
        placeShape(*shape);
}

void SceneSimulation::removeActor(PxRigidActor& actor, bool wakeOnLostTouch)
{
    for (PxShape* shape : actor.shapes())
    {
        shapeLeaving(*shape, wakeOnLostTouch, true);
        unplaceShape(*shape);
    }
    if (PxRigidDynamic* body = actor.is<PxRigidDynamic>())
    {
        if (body->isInWorld())
            removeBodyFromWorld(*body);
        m_StepEnds.erase(body);
        m_Dynamics.erase(std::find(m_Dynamics.begin(), m_Dynamics.end(), body));
    }
    else
        m_Statics.erase(std::find(m_Statics.begin(), m_Statics.end(), static_cast<PxRigidStatic*>(&actor)));
    actor.setSceneInternal(nullptr);
}

void SceneSimulation::addBodyToWorld(PxRigidDynamic& body)
{
    m_World->addRigidBody(&body.bulletBody(), body.collisionGroup(), body.collisionMask());
    body.setInWorld(true);
    // Bullet gives a body the world's gravity when it is added, so the body's own setting must be
    // applied afterwards.
    body.applyGravity();
    body.applyContinuousDetection();
}

void SceneSimulation::removeBodyFromWorld(PxRigidDynamic& body)
{
    m_World->removeRigidBody(&body.bulletBody());
    body.setInWorld(false);
}

void SceneSimulation::placeShape(PxShape& shape)
{
    // Any earlier object is dropped first, so placing a shape again rebuilds its object from the
    // current flags and pose.
    unplaceShape(shape);
    // Body parts collide through the body's own Bullet object and need none here.
    if (shape.isBodyPart())
        return;
    const PxRigidActor& actor = *shape.getActor();
    const PxRigidDynamic* body = actor.is<PxRigidDynamic>();
    const PxShapeFlags flags = shape.getFlags();
    const bool trigger = flags.isSet(PxShapeFlag::eTRIGGER_SHAPE);
    const bool simulated = flags.isSet(PxShapeFlag::eSIMULATION_SHAPE) || trigger;

    // The shape holds only a plain pointer to this object; unplaceShape deletes it.
    auto* object = new btCollisionObject();
    object->setCollisionShape(shape.bulletShape());
    object->setUserPointer(&shape);
    object->setUserIndex(kShapeObjectTag);
    // This flag makes Bullet call CombineMaterials for the object's new contact points.
    int collisionFlags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    collisionFlags |=
        body == nullptr ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Only the shapes of static actors push alone; triggers and the shapes that follow a body never do.
    if (body != nullptr || trigger || !simulated)
        collisionFlags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(collisionFlags);
    object->setWorldTransform(ToBullet(shape.worldPose()));
    // A shape that is not simulated keeps group and mask 0 and forms no pairs, but its box is
    // still in the broadphase, where the scene queries find it.
    int group = 0;
    int mask = 0;
    if (simulated)
    {
        if (body == nullptr)
        {
            group = kStaticGroup;
            mask = kStaticMask;
        }
        else
        {
            group = body->isKinematic() ? kKinematicGroup : kDynamicGroup;
            mask = body->isKinematic() ? kStaticMask : kDynamicMask;
        }
    }
    // Bullet skips pairs in which neither object is active, so a static shape is tested only
    // against awake ones.
    const bool asleep = body == nullptr || body->isSleeping();
    object->forceActivationState(asleep ? ISLAND_SLEEPING : ACTIVE_TAG);
    m_World->addCollisionObject(object, group, mask);
    shape.setStandaloneObject(object);
    if (PxRigidDynamic* follower = shape.getActor()->is<PxRigidDynamic>())
        follower->followerPlaced();
}

void SceneSimulation::unplaceShape(PxShape& shape)
{
    btCollisionObject* object = shape.standaloneObject();
    if (object == nullptr)
        return;
    // The world must let go of the object before it is deleted. Clearing the pointer afterwards
    // makes a second call do nothing.
    m_World->removeCollisionObject(object);
    delete object;
    shape.setStandaloneObject(nullptr);
    PxRigidActor* actor = shape.getActor();
    if (PxRigidDynamic* follower = actor != nullptr ? actor->is<PxRigidDynamic>() : nullptr)
        follower->followerUnplaced();
}

void SceneSimulation::shapeLeaving(PxShape& shape, bool wakeOnLostTouch, bool actorRemoved)
{
    m_Pairs.eraseShape(
        shape,
        [&](ShapePair& pair, int side)
        {
            if (!pair.touching)
                return;
            // side is where the leaving shape stands, so this is its partner. Waking the partner
            // lets a body that rested on the shape start to fall.
            PxShape& other = *pair.shapes[1 - side];
            if (wakeOnLostTouch)
                if (PxRigidDynamic* body = other.getActor()->is<PxRigidDynamic>())
                    body->wakeUp();
            if (!pair.pairFlags.isSet(PxPairFlag::eNOTIFY_TOUCH_LOST))
                return;
            if (pair.trigger)
            {
                const int triggerSide = pair.shapes[0]->getFlags().isSet(PxShapeFlag::eTRIGGER_SHAPE) ? 0 : 1;
                PxTriggerPair report;
                report.triggerShape = pair.shapes[triggerSide];
                report.triggerActor = pair.shapes[triggerSide]->getActor();
                report.otherShape = pair.shapes[1 - triggerSide];
                report.otherActor = pair.shapes[1 - triggerSide]->getActor();
                report.status = PxPairFlag::eNOTIFY_TOUCH_LOST;
                // If the trigger is on side 0 and the leaving shape on side 1, the report says
                // that the other shape was removed.
                report.flags = PxTriggerPairFlags(
                    static_cast<PxU8>(side == triggerSide ? PxTriggerPairFlag::eREMOVED_SHAPE_TRIGGER
                                                          : PxTriggerPairFlag::eREMOVED_SHAPE_OTHER));
                m_RemovalReports.triggers.push_back(report);
                return;
            }
            PxContactPairHeader header;
            header.actors[0] = pair.shapes[0]->getActor();
            header.actors[1] = pair.shapes[1]->getActor();
            // The shape flags below are set either way; the actor flag is set only when the whole
            // actor leaves rather than one shape.
            if (actorRemoved)
                header.flags = PxContactPairHeaderFlags(
                    static_cast<PxU16>(side == 0 ? PxContactPairHeaderFlag::eREMOVED_ACTOR_0
                                                 : PxContactPairHeaderFlag::eREMOVED_ACTOR_1));
            PxContactPair contact;
            contact.shapes[0] = pair.shapes[0];
            contact.shapes[1] = pair.shapes[1];
            contact.flags = PxContactPairFlags(static_cast<PxU16>(
                side == 0 ? PxContactPairFlag::eREMOVED_SHAPE_0 : PxContactPairFlag::eREMOVED_SHAPE_1));
            contact.events = PxPairFlag::eNOTIFY_TOUCH_LOST;
            m_RemovalReports.headers.push_back(header);
            // Taken before the pair is pushed, so it is that pair's index. Each removed pair gets
            // a header of its own, and no contact points are stored for it.
            m_RemovalReports.firstPair.push_back(static_cast<PxU32>(m_RemovalReports.pairs.size()));
            m_RemovalReports.pairs.push_back(contact);
            m_RemovalReports.firstPoint.push_back(static_cast<PxU32>(m_RemovalReports.points.size()));
        });
}

void SceneSimulation::refreshBounds(btCollisionObject& object)
{
    if (object.getBroadphaseHandle() != nullptr)
        m_World->updateSingleAabb(&object);
}

void SceneSimulation::setGravity(const PxVec3& gravity)
{
    m_World->setGravity(ToBullet(gravity));
    // Bullet's setGravity overwrites the gravity of active bodies and passes over sleeping ones,
    // so each body applies its own again.
    for (PxRigidDynamic* body : m_Dynamics)
        body->applyGravity();
}

void SceneSimulation::setBounceThreshold(PxReal velocity)
{
    m_World->getSolverInfo().m_restitutionVelocityThreshold = velocity;
}

void SceneSimulation::synchronize()
{
    // The lowest count, used when the scene has no bodies. Bodies asking for 4, 8 and 4 make it 8
    // for all.
    int iterations = 1;
    for (PxRigidDynamic* body : m_Dynamics)
    {
        if (body->hasShapeChanges())
            body->synchronizeShapes();
        iterations = std::max(iterations, static_cast<int>(body->positionIterations()));
    }
    // Bullet solves the whole world with one iteration count: the most any body asks for.
    m_World->getSolverInfo().m_numIterations = iterations;
}

void SceneSimulation::synchronizeForQueries()
{
    synchronize();
    if (m_BoundsStale)
    {
        m_World->updateAabbs();
        m_BoundsStale = false;
    }
}

void SceneSimulation::simulate(PxReal elapsedTime, PxBaseTask* completionTask)
{
    if (m_Running)
    {
        PX_REPORT(PxErrorCode::eINVALID_OPERATION,
                  "PxScene::simulate: Simulation is still processing last simulate call, you should call "
                  "fetchResults()!");
        return;
    }
    // The negated comparison refuses NaN as well as zero and negative times; infinity needs the
    // second test.
    if (!(elapsedTime > 0.0f) || !std::isfinite(elapsedTime))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxScene::simulate: The elapsed time must be positive!");
        return;
    }
    synchronize();
    m_ElapsedTime = elapsedTime;
    {
        // Reset before the task can start; done later, it could wipe out the signal of a step that
        // has already finished.
        std::lock_guard<std::mutex> lock(m_DoneMutex);
        m_StepDone = false;
    }
    m_Running = true;
    m_StepTask.setContinuation(m_TaskManager, completionTask);
    // Gives up the task's own reference, which sends it to the dispatcher once nothing else holds
    // it. The step may run or even end before this call returns, so all state is set above.
    m_StepTask.removeReference();
}

void SceneSimulation::runStep()
{
    for (PxRigidDynamic* body : m_Dynamics)
        if (body->isKinematic())
            body->prepareStep();
    // With 0 as the maximum of substeps Bullet advances once by the whole elapsed time: 0.05 s is
    // one step of 0.05 s, not three of a sixtieth.
    m_World->stepSimulation(m_ElapsedTime, 0, m_ElapsedTime);
    // One visit per body: its pose and followers, and whether it fell asleep or woke.
    m_Woken.clear();
    m_FellAsleep.clear();
    for (PxRigidDynamic* body : m_Dynamics)
    {
        body->completeStep();
        const bool sleeping = body->isSleeping();
        // Only a change between steps counts. wasSleeping is updated below even without the flag,
        // so setting the flag later does not report an old change.
        if (sleeping != body->wasSleeping() && body->getActorFlags().isSet(PxActorFlag::eSEND_SLEEP_NOTIFIES))
            (sleeping ? m_FellAsleep : m_Woken).push_back(body);
        body->setWasSleeping(sleeping);
    }
    sweepContinuousTriggers();
    collectReports();
    m_BoundsStale = true;
}

void SceneSimulation::stepReleased()
{
    // Signalled under the lock: a waiter cannot return (and end the scene) before this thread let go of it.
    std::lock_guard<std::mutex> lock(m_DoneMutex);
    m_StepDone = true;
    m_DoneSignal.notify_all();
}

bool SceneSimulation::checkResults(bool block)
{
    if (!m_Running)
        return false;
    std::unique_lock<std::mutex> lock(m_DoneMutex);
    if (!m_StepDone && !block)
        return false;
    // The predicate covers spurious wakeups and a step that ended before the wait. m_Running stays
    // set, so the results remain there for fetchResults.
    m_DoneSignal.wait(lock, [this] { return m_StepDone; });
    return true;
}

bool SceneSimulation::fetchResults(bool block)
{
    if (!checkResults(block))
        return false;
    // Cleared before the callbacks run, so a fetchResults from inside one returns false and does
    // not deliver twice.
    m_Running = false;
    deliverReports();
    return true;
}

ShapePair* SceneSimulation::manifoldPair(btPersistentManifold& manifold, bool& swapped)
{
    if (manifold.getNumContacts() == 0)
        return nullptr;
    // StampOf also writes swapped, so this path returns both results. A new manifold has stamp
    // zero and is looked up by its shapes instead.
    if (ShapePair* pair = m_Pairs.stamped(StampOf(manifold, swapped)))
        return pair;
    PxShape* first = nullptr;
    PxShape* second = nullptr;
    if (!ManifoldShapes(manifold, first, second))
        return nullptr;
    ShapePair* pair = m_Pairs.find(*first, *second);
    if (pair == nullptr)
        return nullptr;
    // Bullet's order of the two bodies need not match the pair's. If its first body holds
    // shapes[1], swapped tells the report to take the other position and flip the normal.
    swapped = first != pair->shapes[0];
    // A compound's manifold holds the points of all its children: only a manifold of two single shapes
    // belongs to one pair for its whole life.
    if (SingleShapeOf(manifold.getBody0()) != nullptr && SingleShapeOf(manifold.getBody1()) != nullptr)
        Stamp(manifold, m_Pairs.stampOf(*pair), swapped);
    return pair;
}

void SceneSimulation::collectReports()
{
    m_Reports.clear();

    const int manifoldCount = m_Dispatcher->getNumManifolds();
    for (int index = 0; index < manifoldCount; ++index)
    {
        btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(index);
        bool swapped = false;
        ShapePair* pair = manifoldPair(*manifold, swapped);
        if (pair == nullptr || !pair->collides)
            continue;
        pair->seen = true;
        const PxReal threshold = ShapePairs::TouchThresholdOf(*pair);
        bool touching = false;
        for (int point = 0; point < manifold->getNumContacts() && !touching; ++point)
        {
            const btScalar distance = manifold->getContactPoint(point).getDistance();
            // At exactly the threshold a solid pair touches and a trigger pair does not: surfaces
            // that only meet are no overlap.
            touching = pair->trigger ? distance < threshold : distance <= threshold;
        }
        if (touching && !pair->touchingNow)
        {
            pair->touchingNow = true;
            pair->manifold = manifold;
            pair->manifoldSwapped = swapped;
        }
    }

    std::vector<PairEvents> events;
    // Found means touching now but not before, lost the reverse. The pass also rolls the state
    // over for the next step, so each pair's values must be copied into events before they are
    // reset.
    m_Pairs.eraseIf(
        [&](ShapePair& pair)
        {
            const bool now = pair.touchingNow;
            PxPairFlags happened;
            if (now && !pair.touching)
                happened |= PxPairFlag::eNOTIFY_TOUCH_FOUND;
            if (!now && pair.touching)
                happened |= PxPairFlag::eNOTIFY_TOUCH_LOST;
            // Whether a body is awake is asked only of pairs that want their persisting touches.
            if (now && pair.touching && !pair.trigger &&
                pair.pairFlags.isSet(PxPairFlag::eNOTIFY_TOUCH_PERSISTS) &&
                (IsAwake(*pair.shapes[0]) || IsAwake(*pair.shapes[1])))
                happened |= PxPairFlag::eNOTIFY_TOUCH_PERSISTS;
            happened &= pair.pairFlags;
            if (happened)
                events.push_back(PairEvents{{pair.shapes[0], pair.shapes[1]},
                                            pair.pairFlags,
                                            happened,
                                            pair.trigger,
                                            pair.solves,
                                            now ? pair.manifold : nullptr,
                                            pair.manifoldSwapped});
            // Neither met by the narrow phase nor touching, so the pair is forgotten. A touch lost
            // this way is still reported if asked for, because its event was stored above.
            const bool forget = !pair.seen && !now;
            pair.touching = now;
            pair.touchingNow = false;
            pair.seen = false;
            pair.manifold = nullptr;
            return forget;
        });
    // The order depends only on ids, not on how the pairs are stored. It also puts all shape pairs
    // of the same two actors next to each other, which the header test below needs, as it looks
    // only at the last header.
    std::sort(events.begin(), events.end(),
              [](const PairEvents& a, const PairEvents& b)
              {
                  if (a.actorId(0) != b.actorId(0))
                      return a.actorId(0) < b.actorId(0);
                  if (a.actorId(1) != b.actorId(1))
                      return a.actorId(1) < b.actorId(1);
                  if (a.shapes[0]->id() != b.shapes[0]->id())
                      return a.shapes[0]->id() < b.shapes[0]->id();
                  return a.shapes[1]->id() < b.shapes[1]->id();
              });

    for (const PairEvents& pair : events)
    {
        if (pair.trigger)
        {
            const int triggerSide = pair.shapes[0]->getFlags().isSet(PxShapeFlag::eTRIGGER_SHAPE) ? 0 : 1;
            for (PxPairFlag::Enum status : {PxPairFlag::eNOTIFY_TOUCH_FOUND, PxPairFlag::eNOTIFY_TOUCH_LOST})
            {
                if (!pair.events.isSet(status))
                    continue;
                PxTriggerPair report;
                report.triggerShape = pair.shapes[triggerSide];
                report.triggerActor = pair.shapes[triggerSide]->getActor();
                report.otherShape = pair.shapes[1 - triggerSide];
                report.otherActor = pair.shapes[1 - triggerSide]->getActor();
                report.status = status;
                m_Reports.triggers.push_back(report);
            }
            continue;
        }
        const bool newHeader = m_Reports.headers.empty() ||
                               m_Reports.headers.back().actors[0] != pair.shapes[0]->getActor() ||
                               m_Reports.headers.back().actors[1] != pair.shapes[1]->getActor();
        if (newHeader)
        {
            PxContactPairHeader header;
            header.actors[0] = pair.shapes[0]->getActor();
            header.actors[1] = pair.shapes[1]->getActor();
            m_Reports.headers.push_back(header);
            // Index of the first pair under this header; its range ends where the next header's
            // begins.
            m_Reports.firstPair.push_back(static_cast<PxU32>(m_Reports.pairs.size()));
        }
        PxContactPair contact;
        contact.shapes[0] = pair.shapes[0];
        contact.shapes[1] = pair.shapes[1];
        contact.events = pair.events;
        // Kept as an index because the vector may still move its points as it grows. resolvePoints
        // runs before delivery.
        m_Reports.firstPoint.push_back(static_cast<PxU32>(m_Reports.points.size()));
        if (pair.manifold != nullptr && pair.pairFlags.isSet(PxPairFlag::eNOTIFY_CONTACT_POINTS))
        {
            const PxReal threshold = TouchThreshold(*pair.shapes[0], *pair.shapes[1], false);
            for (int index = 0; index < pair.manifold->getNumContacts(); ++index)
            {
                const btManifoldPoint& point = pair.manifold->getContactPoint(index);
                // Bullet may keep points that have drifted apart beyond the touch threshold; those
                // are left out.
                if (point.getDistance() > threshold)
                    continue;
                // Bullet's normal points from its second body to its first; the report's from the pair's
                // second shape to its first, with the position on the second shape.
                const btVector3 normal =
                    pair.manifoldSwapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
                const btVector3& position =
                    pair.manifoldSwapped ? point.m_positionWorldOnA : point.m_positionWorldOnB;
                PxContactPairPoint report;
                report.position = FromBullet(position);
                report.separation = point.getDistance();
                report.normal = FromBullet(normal);
                // An unsolved pair is given no impulse. With normal (0, 1, 0) and an applied
                // impulse of 2 the report says (0, 2, 0).
                if (pair.solves)
                    report.impulse = FromBullet(normal * point.getAppliedImpulse());
                m_Reports.points.push_back(report);
                ++contact.contactCount;
            }
            if (pair.solves && contact.contactCount > 0)
                contact.flags |= PxContactPairFlag::eINTERNAL_HAS_IMPULSES;
        }
        m_Reports.pairs.push_back(contact);
    }
}

void SceneSimulation::deliverReports()
{
    PxSimulationEventCallback* callback = m_Scene.description().simulationEventCallback;
    // Swapped out before the callbacks run: an actor removed inside one records into a fresh list
    // for the next delivery instead of growing the one being walked. This comes ahead of the null
    // check so that removals do not pile up without a callback.
    SceneReports removals;
    std::swap(removals, m_RemovalReports);
    if (callback == nullptr)
        return;
    for (SceneReports* reports : {&removals, &m_Reports})
    {
        reports->resolvePoints();
        for (size_t header = 0; header < reports->headers.size(); ++header)
        {
            // With firstPair {0, 2, 3} and 5 pairs, the headers get pairs 0 to 1, 2, and 3 to 4;
            // the last range ends at the size of the list.
            const PxU32 first = reports->firstPair[header];
            const PxU32 end = header + 1 < reports->headers.size()
                                  ? reports->firstPair[header + 1]
                                  : static_cast<PxU32>(reports->pairs.size());
            callback->onContact(reports->headers[header], reports->pairs.data() + first, end - first);
        }
    }
    // Triggers come after the contacts of both lists, and an empty list causes no call.
    for (SceneReports* reports : {&removals, &m_Reports})
        if (!reports->triggers.empty())
            callback->onTrigger(reports->triggers.data(), static_cast<PxU32>(reports->triggers.size()));
    if (!m_Woken.empty())
        callback->onWake(m_Woken.data(), static_cast<PxU32>(m_Woken.size()));
    if (!m_FellAsleep.empty())
        callback->onSleep(m_FellAsleep.data(), static_cast<PxU32>(m_FellAsleep.size()));
}
} // namespace physx::kit
