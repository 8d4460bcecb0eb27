#include "Runtime/objects/startup/ObjectModelStartup.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/events/EventManager.h"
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

void DestroyRemainingObjects()
{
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
