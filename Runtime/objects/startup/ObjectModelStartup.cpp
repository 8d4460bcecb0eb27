#include "Runtime/objects/startup/ObjectModelStartup.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

void StartObjectModel(ClassRegistrationCallback registerClasses, void* userData)
{
    CreateEventManager(nullptr);
    InitializeObjectRegistry(nullptr);
    registerClasses(userData);
    InitializeAllClassRecords();
    CreateMessageDispatchTable();
    ManagerIndexTable();
    if (EngineModuleCallbacks* modules = GetEngineModuleCallbacks())
    {
        modules->beforeModuleCreation.Run();
        modules->moduleCreation.Run();
    }
    InitializeAllClasses();
}

namespace
{
// The registered game object of the ID (nothing is loaded for it); null when none is registered.
GameObject* RegisteredGameObject(int32_t instanceID)
{
    ObjectRegistryLock lock;
    InstanceIDMap& map = GetInstanceIDMap();
    InstanceIDMap::iterator entry = map.find(instanceID);
    return entry != map.end() ? static_cast<GameObject*>(entry->second) : nullptr;
}
} // namespace

void DestroyRemainingObjects()
{
    // Each game object goes with its components, the last one first, each taken off the list before it is
    // destroyed: a component's clean-up still finds its game object, and the components listed beside it,
    // alive.
    dynamic_array<int32_t> gameObjects(kMemTempAlloc);
    FindAllDerivedObjectIDs(ClassID::GameObject, gameObjects, false);
    for (int32_t instanceID : gameObjects)
    {
        GameObject* gameObject = RegisteredGameObject(instanceID);
        if (gameObject == nullptr)
            continue;
        while (Component* component = gameObject->TakeLastComponentSilently())
            DestroyObjectByInstanceID(component->GetInstanceID());
        DestroyObjectByInstanceID(instanceID);
    }
    dynamic_array<int32_t> remaining(kMemTempAlloc);
    FindAllDerivedObjectIDs(Object::kClassID, remaining, false);
    for (int32_t instanceID : remaining)
        DestroyObjectByInstanceID(instanceID);
}

void StopObjectModel()
{
    DestroyRemainingObjects();
    CleanupAllClasses();
    if (EngineModuleCallbacks* modules = GetEngineModuleCallbacks())
        modules->moduleDestruction.Run();
    CleanupObjectRegistry(nullptr);
    DestroyEventManager(nullptr);
}
