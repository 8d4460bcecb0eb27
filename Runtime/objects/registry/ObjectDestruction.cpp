/*
 * Takes an object out of the engine in two stages: teardown while it is still whole, then the
 * release of its memory. The entry points that take the registry lock themselves deal with the
 * persistent manager first and then go through DestroySingleObject.
 */
#include "Runtime/objects/registry/ObjectDestruction.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/ObjectRegistryAccess.h"
#include "Runtime/objects/script/ScriptHandleService.h"

void DestroySingleObject(Object* object)
{
    TeardownObject(object);
    DeleteObject(object);
}

void TeardownObject(Object* object)
{
    EventListNode*& listeners = ObjectRegistryAccess::EventListHead(*object);
    if (listeners != nullptr)
    {
        // Listeners run while the object is still registered under its ID; the list is freed only
        // after the last of them has returned.
        EventManager::InvokeListeners(listeners, object, kEventObjectDestroyed);
        GetEventManager().FreeList(listeners);
    }

    UnregisterInstance(object);

    object->CleanupBeforeDestroy();
    // Cleared only now, because UnregisterInstance finds the map entry by this ID.
    ObjectRegistryAccess::SetInstanceID(*object, 0);

    if (ScriptingObject* scriptObject = object->GetCachedScriptObject())
    {
        if (ScriptHandleService* service = ServiceSlot<ScriptHandleService>::Get())
            service->ScriptingObjectSetInstanceID(scriptObject, 0);
        object->SetCachedScriptObject(nullptr);
    }
}

void DeleteObject(Object* object)
{
    // Read before the destructor runs, since a destroyed object can no longer be asked for its
    // label.
    MemoryLabel label = object->GetMemoryLabel();
    object->~Object();
    FreeLabelled(object, label);
}

void DestroyObjectInternal(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        if (ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get())
            persistence->MakeObjectUnpersistent(object->GetInstanceID(), kUnpersistDestroyed);
    }
    ObjectRegistryLock lock;
    DestroySingleObject(object);
}

void DestroyObjectByInstanceID(int32_t instanceID)
{
    if (ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get())
        persistence->MakeObjectUnpersistent(instanceID, kUnpersistForget);
    ObjectRegistryLock lock;
    InstanceIDMap& map = GetInstanceIDMap();
    InstanceIDMap::iterator entry = map.find(instanceID);
    if (entry != map.end())
        DestroySingleObject(entry->second);
}
