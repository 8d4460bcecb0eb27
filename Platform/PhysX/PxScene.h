#pragma once
#include "Platform/PhysX/PxQueryReport.h"
#include "Platform/PhysX/PxSceneDesc.h"
#include "Platform/PhysX/PxTask.h"

#include <memory>

// A scene: the actors simulated together, their step, its reports and the scene queries.
//
// simulate runs the whole step as one task on the scene's CPU dispatcher and, once it has run, removes a
// reference from the completion task; fetchResults then hands the step's reports to the simulation event
// callback on the calling thread. Between simulate and fetchResults nothing of the scene or its actors may
// be changed or queried.
namespace physx
{
class PxActor;
class PxGeometry;
class PxPhysics;
class PxSimulationEventCallback;
namespace kit
{
class SceneSimulation;
}

struct PxActorTypeSelectionFlag
{
    enum Enum
    {
        eRIGID_STATIC = 1 << 0,
        eRIGID_DYNAMIC = 1 << 1
    };
};
using PxActorTypeSelectionFlags = PxFlags<PxActorTypeSelectionFlag::Enum, PxU16>;
PX_FLAGS_OPERATORS(PxActorTypeSelectionFlag::Enum, PxU16)

using PxClientID = PxU8;

class PxScene
{
public:
    // Ends the scene; its actors leave it (they stay and may be released after).
    void release();

    PxPhysics& getPhysics() const { return m_Physics; }
    PxSceneFlags getFlags() const { return m_Description.flags; }
    // The descriptor the scene was made with, as the setters below have changed it.
    const PxSceneDesc& getDescription() const { return m_Description; }

    // Starts a step of elapsedTime seconds; completionTask, when given, gains a reference that the step
    // removes when it is done. The scratch block is not needed by this kit.
    void simulate(PxReal elapsedTime, PxBaseTask* completionTask = nullptr, void* scratchMemBlock = nullptr,
                  PxU32 scratchMemBlockSize = 0, bool controlSimulation = true);
    // Whether the step started by simulate is done; with block, waits for it. When done, the step's reports
    // reach the simulation event callback before this returns. False when no step was started.
    bool fetchResults(bool block = false, PxU32* errorState = nullptr);
    bool checkResults(bool block = false);

    PxTaskManager* getTaskManager() const;

    void setGravity(const PxVec3& gravity);
    PxVec3 getGravity() const { return m_Description.gravity; }
    void setBounceThresholdVelocity(PxReal velocity);
    PxReal getBounceThresholdVelocity() const { return m_Description.bounceThresholdVelocity; }
    void setSimulationEventCallback(PxSimulationEventCallback* callback, PxClientID client = 0);
    PxSimulationEventCallback* getSimulationEventCallback(PxClientID client = 0) const;

    void addActor(PxActor& actor);
    // Removes the actor; the bodies it touched wake when wakeOnLostTouch is true. Its touching pairs report
    // touch lost (with the removed-shape flags) at the next fetchResults.
    void removeActor(PxActor& actor, bool wakeOnLostTouch = true);
    PxU32 getNbActors(PxActorTypeSelectionFlags types) const;

    bool raycast(const PxVec3& origin, const PxVec3& unitDir, PxReal distance, PxRaycastCallback& hitCall,
                 PxHitFlags hitFlags = PxHitFlags(PxHitFlag::eDEFAULT),
                 const PxQueryFilterData& filterData = PxQueryFilterData(),
                 PxQueryFilterCallback* filterCall = nullptr, const PxQueryCache* cache = nullptr) const;
    // Shapes that overlap the geometry (a box, sphere or capsule) at the pose.
    bool overlap(const PxGeometry& geometry, const PxTransform& pose, PxOverlapCallback& hitCall,
                 const PxQueryFilterData& filterData = PxQueryFilterData(),
                 PxQueryFilterCallback* filterCall = nullptr) const;

    PxScene(PxPhysics& physics, const PxSceneDesc& description);
    ~PxScene();

    // The kit's side.
    kit::SceneSimulation& simulation() const { return *m_Simulation; }
    const PxSceneDesc& description() const { return m_Description; }
    // Reports, and answers true, when a step is running: nothing may change the scene then.
    bool refuseWhileSimulating(const char* operation, const char* file, int line) const;

private:
    PxPhysics& m_Physics;
    PxSceneDesc m_Description;
    std::unique_ptr<kit::SceneSimulation> m_Simulation;
};
} // namespace physx
