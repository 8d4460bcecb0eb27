/*
 * Builds a scene's controllers and keeps two records of them in step: a list in creation order and
 * a map from actor to controller. createController adds to both only once the actor, shape and
 * controller exist, and forget takes a controller out of both. The records hold plain pointers, so
 * a controller must be forgotten before it is destroyed.
 */
#include "Platform/PhysX/PxControllerManager.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"
#include "Platform/PhysX/internal/KitServices.h"

#include <algorithm>

namespace physx
{
PxControllerManager* PxCreateControllerManager(PxScene& scene)
{
    if (scene.refuseWhileSimulating("PxCreateControllerManager", __FILE__, __LINE__))
        return nullptr;
    return kit::Create<PxControllerManager>("PxControllerManager", scene);
}

PxControllerManager::~PxControllerManager() = default;

void PxControllerManager::release()
{
    // The list is read again on each pass, because a controller's release has to take it out
    // through forget; otherwise the loop would not end.
    while (!m_Controllers.empty())
        m_Controllers.back()->release();
    kit::Destroy(this);
}

PxController* PxControllerManager::getController(PxU32 index) const
{
    return index < m_Controllers.size() ? m_Controllers[index] : nullptr;
}

PxController* PxControllerManager::createController(const PxCapsuleControllerDesc& description)
{
    if (!description.isValid())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxControllerManager::createController: the descriptor is not valid.");
        return nullptr;
    }
    if (m_Scene.refuseWhileSimulating("PxControllerManager::createController", __FILE__, __LINE__))
        return nullptr;
    PxRigidDynamic* actor =
        m_Scene.getPhysics().createRigidDynamic(PxTransform(toVec3(description.position)));
    if (actor == nullptr)
        return nullptr;
    actor->setRigidBodyFlag(PxRigidBodyFlag::eKINEMATIC, true);
    // The geometry takes half the cylinder's height: radius 0.5, height 2 and scale 0.8 give a
    // shape of radius 0.4 and half height 0.8.
    PxShape* shape = actor->createShape(PxCapsuleGeometry(description.radius * description.scaleCoeff,
                                                          description.height * 0.5f * description.scaleCoeff),
                                        *description.material,
                                        PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE |
                                            PxShapeFlag::eVISUALIZATION);
    PxController* controller =
        shape != nullptr ? kit::Create<PxController>("PxController", *this, description, *actor) : nullptr;
    if (controller == nullptr)
    {
        // Neither the scene nor the records hold the actor yet, so nothing has to be taken back
        // from them.
        actor->release();
        return nullptr;
    }
    shape->setContactOffset(description.contactOffset);
    controller->setPosition(description.position);
    m_Scene.addActor(*actor);
    m_Controllers.push_back(controller);
    m_ByActor[actor] = controller;
    return controller;
}

PxController* PxControllerManager::controllerOfActor(const PxRigidActor* actor) const
{
    const auto found = m_ByActor.find(actor);
    return found != m_ByActor.end() ? found->second : nullptr;
}

void PxControllerManager::forget(PxController& controller)
{
    // Erasing keeps the creation order, so later controllers move down one index. The map entry is
    // found through the controller's actor, which must still be set here.
    m_Controllers.erase(std::remove(m_Controllers.begin(), m_Controllers.end(), &controller),
                        m_Controllers.end());
    m_ByActor.erase(controller.getActor());
}
} // namespace physx
