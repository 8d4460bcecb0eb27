/*
 * Puts the public scene interface over a SceneSimulation that does the stepping. The setters,
 * addActor and removeActor are refused while a step runs, and only then reach the simulation; the
 * values set are also written to the scene's descriptor, from which the getters answer. A step
 * opens with simulate and is closed by fetchResults, so changes belong after a fetch that returned
 * true.
 */
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/internal/KitServices.h"
#include "Platform/PhysX/internal/SceneSimulation.h"

namespace physx
{
// The simulation receives the scene's own copy of the descriptor, not the caller's, so
// m_Description must stay declared before m_Simulation.
PxScene::PxScene(PxPhysics& physics, const PxSceneDesc& description)
    : m_Physics(physics), m_Description(description),
      m_Simulation(std::make_unique<kit::SceneSimulation>(*this, m_Description))
{
}

// Defined here because the header only forward-declares SceneSimulation, and unique_ptr needs the
// complete type to delete it.
PxScene::~PxScene() = default;

void PxScene::release()
{
    // A step still running is waited for, and its reports delivered, before the scene is torn down
    // under it.
    if (m_Simulation->isRunning())
        fetchResults(true);
    // Must stay last: no member may be touched after this.
    kit::Destroy(this);
}

bool PxScene::refuseWhileSimulating(const char* operation, const char* file, int line) const
{
    if (!m_Simulation->isRunning())
        return false;
    kit::ReportError(PxErrorCode::eINVALID_OPERATION, file, line,
                     "%s: not allowed while the simulation is running.", operation);
    return true;
}

void PxScene::simulate(PxReal elapsedTime, PxBaseTask* completionTask, void*, PxU32, bool)
{
    m_Simulation->simulate(elapsedTime, completionTask);
}

bool PxScene::fetchResults(bool block, PxU32* errorState)
{
    // Cleared on each call, whether or not the step is done; a false return is not explained
    // through it.
    if (errorState != nullptr)
        *errorState = 0;
    return m_Simulation->fetchResults(block);
}

bool PxScene::checkResults(bool block)
{
    return m_Simulation->checkResults(block);
}

PxTaskManager* PxScene::getTaskManager() const
{
    return &m_Simulation->taskManager();
}

void PxScene::setGravity(const PxVec3& gravity)
{
    if (!gravity.isFinite())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxScene::setGravity: gravity is not valid.");
        return;
    }
    if (refuseWhileSimulating("PxScene::setGravity", __FILE__, __LINE__))
        return;
    m_Description.gravity = gravity;
    m_Simulation->setGravity(gravity);
}

void PxScene::setBounceThresholdVelocity(PxReal velocity)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too; infinity
    // passes it and is caught by isfinite.
    if (!(velocity > 0.0f) || !std::isfinite(velocity))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxScene::setBounceThresholdVelocity: the velocity must be positive.");
        return;
    }
    if (refuseWhileSimulating("PxScene::setBounceThresholdVelocity", __FILE__, __LINE__))
        return;
    m_Description.bounceThresholdVelocity = velocity;
    m_Simulation->setBounceThreshold(velocity);
}

void PxScene::setSimulationEventCallback(PxSimulationEventCallback* callback, PxClientID)
{
    if (refuseWhileSimulating("PxScene::setSimulationEventCallback", __FILE__, __LINE__))
        return;
    m_Description.simulationEventCallback = callback;
}

PxSimulationEventCallback* PxScene::getSimulationEventCallback(PxClientID) const
{
    return m_Description.simulationEventCallback;
}

void PxScene::addActor(PxActor& actor)
{
    if (refuseWhileSimulating("PxScene::addActor", __FILE__, __LINE__))
        return;
    // Refuses an actor of this scene as well as one of another, so an actor cannot be added twice.
    if (actor.getScene() != nullptr)
    {
        PX_REPORT(PxErrorCode::eINVALID_OPERATION, "PxScene::addActor: the actor is in a scene already.");
        return;
    }
    m_Simulation->addActor(*actor.is<PxRigidActor>());
}

void PxScene::removeActor(PxActor& actor, bool wakeOnLostTouch)
{
    if (refuseWhileSimulating("PxScene::removeActor", __FILE__, __LINE__))
        return;
    if (actor.getScene() != this)
    {
        PX_REPORT(PxErrorCode::eINVALID_OPERATION, "PxScene::removeActor: the actor is not in this scene.");
        return;
    }
    m_Simulation->removeActor(*actor.is<PxRigidActor>(), wakeOnLostTouch);
}

PxU32 PxScene::getNbActors(PxActorTypeSelectionFlags types) const
{
    // The selected kinds add up: with 3 statics and 5 dynamics, both flags give 8, the dynamic
    // flag alone 5, no flags 0.
    PxU32 count = 0;
    if (types.isSet(PxActorTypeSelectionFlag::eRIGID_STATIC))
        count += m_Simulation->countStatics();
    if (types.isSet(PxActorTypeSelectionFlag::eRIGID_DYNAMIC))
        count += m_Simulation->countDynamics();
    return count;
}
} // namespace physx
