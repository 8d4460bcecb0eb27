#pragma once
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxSimulationEventCallback.h"
#include "Platform/PhysX/internal/ShapePairs.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

// The Bullet side of a scene: one discrete dynamics world, the actors in it, the shape pairs the filter
// shader decided, and the step with the reports it leaves for fetchResults.
namespace physx
{
class PxRigidDynamic;
class PxRigidStatic;
class PxRigidActor;
} // namespace physx

namespace physx::kit
{
class SceneSimulation;

// The world's dispatcher, which knows its scene for the near callback.
class SceneDispatcher : public btCollisionDispatcher
{
public:
    SceneDispatcher(btCollisionConfiguration* configuration, SceneSimulation& simulation)
        : btCollisionDispatcher(configuration), m_Simulation(simulation)
    {
    }
    SceneSimulation& simulation() const { return m_Simulation; }

private:
    SceneSimulation& m_Simulation;
};

// The step as one task: it runs the world's step and then removes a reference from its continuation.
class SceneStepTask : public PxLightCpuTask
{
public:
    explicit SceneStepTask(SceneSimulation& simulation) : m_Simulation(simulation) {}
    void run() override;
    const char* getName() const override { return "Scene Step"; }
    // Hands the step on to its continuation, and only then lets fetchResults see it done: the scene may end
    // right after, so the task touches nothing once it has said so.
    void release() override;

private:
    SceneSimulation& m_Simulation;
};

class SceneSimulation
{
public:
    SceneSimulation(PxScene& scene, const PxSceneDesc& description);
    ~SceneSimulation();

    PxScene& scene() const { return m_Scene; }
    btDiscreteDynamicsWorld& world() { return *m_World; }
    PxTaskManager& taskManager() { return m_TaskManager; }
    bool isRunning() const { return m_Running; }

    void addActor(PxRigidActor& actor);
    void removeActor(PxRigidActor& actor, bool wakeOnLostTouch);
    PxU32 countStatics() const { return static_cast<PxU32>(m_Statics.size()); }
    PxU32 countDynamics() const { return static_cast<PxU32>(m_Dynamics.size()); }

    // Puts a shape of an actor in the scene into the world, or takes it out, as its actor kind and flags
    // say: alone (static actors, triggers, query-only shapes) or as part of its body's collision shape.
    void placeShape(PxShape& shape);
    void unplaceShape(PxShape& shape);
    // A shape leaves the simulation: its touching pairs report touch lost (removed) at the next
    // fetchResults, what they touched wakes when asked, and its pairs are forgotten.
    void shapeLeaving(PxShape& shape, bool wakeOnLostTouch, bool actorRemoved);
    // Updates the world's box of an object at once, so that a query right after a move finds it.
    void refreshBounds(btCollisionObject& object);
    void addBodyToWorld(PxRigidDynamic& body);
    void removeBodyFromWorld(PxRigidDynamic& body);

    void setGravity(const PxVec3& gravity);
    void setBounceThreshold(PxReal velocity);

    void simulate(PxReal elapsedTime, PxBaseTask* completionTask);
    bool fetchResults(bool block);
    bool checkResults(bool block);
    // The step itself, on the thread of the step task, and its end once the task was released.
    void runStep();
    void stepReleased();

    // Brings the world up to date with the actors' changes before a step or a query.
    void synchronize();
    void synchronizeForQueries();

    ShapePairs& pairs() { return m_Pairs; }
    // The world's contact manifolds (benchmarks read the materials their points combined).
    btCollisionDispatcher& dispatcher() { return *m_Dispatcher; }
    const std::vector<PxRigidDynamic*>& dynamics() const { return m_Dynamics; }

private:
    // Trigger pairs with continuous detection touch what the moving bodies' convex shapes crossed since the
    // last step (see SweptTriggers.cpp).
    void sweepContinuousTriggers();
    void sweepShape(PxRigidDynamic& body, PxShape& shape, const PxTransform& start, const PxTransform& end);
    void collectReports();
    // The shape pair a manifold's points belong to (null for a manifold without points or of no pair):
    // through the manifold's stamp, else found by its first point's shapes. `swapped` tells whether the
    // manifold's first body holds the pair's second shape.
    ShapePair* manifoldPair(btPersistentManifold& manifold, bool& swapped);
    void deliverReports();

    PxScene& m_Scene;
    btDefaultCollisionConfiguration m_Configuration;
    std::unique_ptr<SceneDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<btOverlapFilterCallback> m_OverlapFilter;
    PxTaskManager m_TaskManager;
    SceneStepTask m_StepTask;

    std::vector<PxRigidStatic*> m_Statics;
    std::vector<PxRigidDynamic*> m_Dynamics;
    ShapePairs m_Pairs;
    // Where each body with continuous detection ended its last step in the scene.
    std::unordered_map<const PxRigidDynamic*, PxTransform> m_StepEnds;
    mutable bool m_BoundsStale = false;

    PxReal m_ElapsedTime = 0.0f;
    bool m_Running = false;
    // Written and read under the mutex only, so that the step's thread is done with the scene once a
    // reader sees it.
    bool m_StepDone = false;
    std::mutex m_DoneMutex;
    std::condition_variable m_DoneSignal;

    // The reports of the last step (and of removals since), handed out by fetchResults.
    SceneReports m_Reports;
    SceneReports m_RemovalReports;
    std::vector<PxActor*> m_Woken;
    std::vector<PxActor*> m_FellAsleep;
};
} // namespace physx::kit
