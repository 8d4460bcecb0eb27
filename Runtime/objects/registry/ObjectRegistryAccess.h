#pragma once
#include "Runtime/objects/Object.h"

// The registry's access to the fields of an object that only the registry writes: the instance ID, the
// class ID bits and the event list head.
class ObjectRegistryAccess
{
public:
    static void SetInstanceID(Object& object, int32_t instanceID) { object.m_InstanceID = instanceID; }
    static void WriteClassIDBits(Object& object) { object.WriteClassIDBits(); }
    static EventListNode*& EventListHead(Object& object) { return object.m_EventListHead; }
};
