/*
 * Makes an object through its class record's factory, then gives it either the caller's instance
 * ID or a fresh run-time one. An object that gets no fresh ID is deleted again, so the caller
 * never receives one without an identity.
 */
#include "Runtime/objects/classes/ProduceObject.h"

#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/ObjectRegistryAccess.h"

Object* ProduceObject(int32_t classID, int32_t instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    const ClassRecord* record = FindClassRecord(classID);
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    if (instanceID != 0)
    {
        ObjectRegistryAccess::SetInstanceID(*object, instanceID);
        ObjectRegistryAccess::WriteClassIDBits(*object);
        // Mode kCreateObjectDefault takes the locked call, kCreateObjectRegistryLocked the plain
        // one; any other mode returns the object with its ID set but unregistered.
        if (mode == kCreateObjectDefault)
            Object::RegisterInstanceLocked(object);
        else if (mode == kCreateObjectRegistryLocked)
            Object::RegisterInstance(object);
        return object;
    }

    // The caller already holds the registry lock here, so the ID is taken and registered step by
    // step.
    if (mode == kCreateObjectRegistryLocked)
    {
        instanceID = TakeNextRuntimeInstanceID();
        if (instanceID != 0)
        {
            ObjectRegistryAccess::SetInstanceID(*object, instanceID);
            ObjectRegistryAccess::WriteClassIDBits(*object);
            Object::RegisterInstance(object);
            return object;
        }
    }
    else if (Object::RegisterNewInstance(object))
        return object;

    DeleteObject(object);
    return nullptr;
}
