#include "Runtime/objects/startup/ObjectModelStartup.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassDerivation.h"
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

#include <algorithm>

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
// The objects registered now, by address, with their instance IDs.
struct RegisteredObject
{
    const Object* object;
    int32_t instanceID;
    bool operator<(const RegisteredObject& other) const { return object < other.object; }
};

// The instance ID the object had when the list was made; 0 for an address not registered then (a component
// destroyed earlier that its game object still lists).
int32_t InstanceIDAt(const dynamic_array<RegisteredObject>& registered, const Object* object)
{
    const RegisteredObject key{object, 0};
    auto found = std::lower_bound(registered.begin(), registered.end(), key);
    return found != registered.end() && found->object == object ? found->instanceID : 0;
}
} // namespace

void DestroyRemainingObjects()
{
    dynamic_array<RegisteredObject> registered(kMemTempAlloc);
    {
        ObjectRegistryLock lock;
        for (const auto& [instanceID, object] : GetInstanceIDMap())
            registered.push_back(RegisteredObject{object, instanceID});
    }
    std::sort(registered.begin(), registered.end());
    // Each game object goes with its components, the last one first, each taken off the list before it is
    // destroyed: a component's clean-up still finds its game object, and the components listed beside it,
    // alive. A listed component is reached through the ID it was registered under, never through its address.
    for (const RegisteredObject& entry : registered)
    {
        // An object an earlier clean-up destroyed is not looked at.
        if (!IsInstanceIDRegistered(entry.instanceID) ||
            !IsDerivedFrom(entry.object->GetClassID(), ClassID::GameObject))
            continue;
        auto* gameObject = const_cast<GameObject*>(static_cast<const GameObject*>(entry.object));
        while (IsInstanceIDRegistered(entry.instanceID))
        {
            Component* component = gameObject->TakeLastComponentSilently();
            if (component == nullptr)
            {
                DestroyObjectByInstanceID(entry.instanceID);
                break;
            }
            if (int32_t componentID = InstanceIDAt(registered, component))
                DestroyObjectByInstanceID(componentID);
        }
    }
    // Then every object left, whatever its class: one of a class outside the derivation table (never
    // registered, or with an ID beyond the table) is not found by a search of the classes derived from
    // Object.
    for (const RegisteredObject& entry : registered)
        DestroyObjectByInstanceID(entry.instanceID);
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
