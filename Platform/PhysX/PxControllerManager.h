#pragma once
#include "Platform/PhysX/PxController.h"

#include <unordered_map>
#include <vector>

// The character controllers of one scene: each is made through the manager and lives at most as long as it.
namespace physx
{
class PxScene;

class PxControllerManager
{
public:
    // Ends every controller still made through the manager, then the manager.
    void release();

    PxScene& getScene() const { return m_Scene; }
    PxU32 getNbControllers() const { return static_cast<PxU32>(m_Controllers.size()); }
    // Controllers in creation order; null past the end.
    PxController* getController(PxU32 index) const;
    // A controller standing at the descriptor's position, its actor added to the scene; null, with a report,
    // for a descriptor that is not valid or while the scene steps.
    PxController* createController(const PxCapsuleControllerDesc& description);

    explicit PxControllerManager(PxScene& scene) : m_Scene(scene) {}
    ~PxControllerManager();

    // The kit's side: the controller whose actor this is, null for other actors.
    PxController* controllerOfActor(const PxRigidActor* actor) const;
    void forget(PxController& controller);

private:
    PxScene& m_Scene;
    std::vector<PxController*> m_Controllers;
    std::unordered_map<const PxRigidActor*, PxController*> m_ByActor;
};

// A manager for the scene; null, with a report, while the scene steps.
PxControllerManager* PxCreateControllerManager(PxScene& scene);
} // namespace physx
