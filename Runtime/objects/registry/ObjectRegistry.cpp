/*
 * Keeps the map from instance ID to live object and hands out the IDs of objects made at run time.
 * Registration sets an object's ID and class bits and then enters it in the map; lookups try the
 * map first and turn to the persistent manager for what is not there. The map and the counter live
 * in one state block, made and freed by the start-up and clean-up callbacks, while the mutex and
 * the removal count stand outside it.
 */
#include "Runtime/objects/registry/ObjectRegistry.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/objects/classes/ClassRecord.h"

#include <atomic>
#include <limits>

namespace
{
struct ObjectRegistryState
{
    ObjectRegistryState()
        : map(kInstanceIDMapExpectedEntries, InstanceIDHash(), std::equal_to<int32_t>(),
              InstanceIDMapAllocator<std::pair<const int32_t, Object*>>())
    {
        // The hash table needs its empty key before the first insert and its deleted key before
        // the first erase, so both are set as soon as the map exists.
        map.set_empty_key(kInstanceIDMapEmptyKey);
        map.set_deleted_key(kInstanceIDMapDeletedKey);
    }

    InstanceIDMap map;
    int32_t runtimeCounter = kInitialRuntimeInstanceIDCounter;
};

// Null before start-up and after clean-up; the functions below follow it without a check, so they
// may run only in between.
ObjectRegistryState* g_Registry = nullptr;
// Read by other threads' checks without the lock.
std::atomic<uint64_t> g_InstanceIDMapRemovals{0};
bool g_DestroyImmediateForbidden = false;

// Created on first use, which is before any start-up callback runs, and ended at process exit.
Mutex& RegistryMutex()
{
    static Mutex mutex;
    return mutex;
}

// Kept beside the functions that use the registry, so that it is linked whenever they are.
StartupCallbackRegistration g_ObjectRegistryStartup(&InitializeObjectRegistry, &CleanupObjectRegistry, 0);
} // namespace

void LockObjectRegistry()
{
    RegistryMutex().Lock();
}

void UnlockObjectRegistry()
{
    RegistryMutex().Unlock();
}

void InitializeObjectRegistry(void*)
{
    CreateClassTables();
    // A repeated call keeps the existing map and counter.
    if (g_Registry == nullptr)
        g_Registry = OXLEN_NEW(ObjectRegistryState, kMemBaseObject);
}

void CleanupObjectRegistry(void*)
{
    OXLEN_DELETE(g_Registry, kMemBaseObject);
    g_Registry = nullptr;
    DestroyClassTables();
}

InstanceIDMap& GetInstanceIDMap()
{
    return g_Registry->map;
}

void UnregisterInstance(Object* object)
{
    InstanceIDMap& map = g_Registry->map;
    InstanceIDMap::iterator entry = map.find(object->GetInstanceID());
    // Two objects can carry the same ID while the map holds one of them. If A and B both have ID 5
    // and the entry is B's, unregistering A leaves the entry and the removal count as they are.
    if (entry == map.end() || entry->second != object)
        return;
    map.erase(entry);
    // Relaxed order is enough for a bare count: it shows that an object has left the map and
    // orders no other memory.
    g_InstanceIDMapRemovals.fetch_add(1, std::memory_order_relaxed);
}

uint64_t GetInstanceIDMapRemovalCount()
{
    return g_InstanceIDMapRemovals.load(std::memory_order_relaxed);
}

int32_t TakeNextRuntimeInstanceID(int32_t& counter)
{
    // Tested before the subtraction, which would otherwise overflow. A counter at -2147483646
    // still steps down to -2147483648, the last ID; the next call is refused.
    if (counter < std::numeric_limits<int32_t>::min() + 2)
    {
        ErrorString("Run-time instance IDs are exhausted; the object cannot be registered");
        return 0;
    }
    counter -= 2;
    return counter;
}

int32_t TakeNextRuntimeInstanceID()
{
    return TakeNextRuntimeInstanceID(g_Registry->runtimeCounter);
}

bool Object::RegisterNewInstance(Object* object)
{
    ObjectRegistryLock lock;
    int32_t instanceID = TakeNextRuntimeInstanceID();
    if (instanceID == 0)
        return false;
    // The ID must be in the object before RegisterInstance, which reads the map key from it. When
    // the IDs have run out, the object is left untouched and unregistered.
    object->m_InstanceID = instanceID;
    object->WriteClassIDBits();
    RegisterInstance(object);
    return true;
}

void Object::RegisterInstance(Object* object)
{
    // The insert keeps an entry that is already there, so a second object with the same ID does
    // not replace the first.
    g_Registry->map.insert(std::make_pair(object->GetInstanceID(), object));
}

void Object::RegisterInstanceLocked(Object* object)
{
    ObjectRegistryLock lock;
    RegisterInstance(object);
}

void Object::RegisterLoadedInstance(Object* object)
{
    // Expects the ID to be set already and, unlike RegisterNewInstance, takes no lock: the caller
    // must hold it.
    object->WriteClassIDBits();
    RegisterInstance(object);
}

void Object::SkipLowRuntimeInstanceIDs()
{
    ObjectRegistryLock lock;
    // A counter at -10 jumps to -10000, making the next ID -10002. One already at -10000 or below
    // stays, so the counter never moves up and no ID is given out twice.
    if (g_Registry->runtimeCounter >= -9999)
        g_Registry->runtimeCounter = -10000;
}

bool IsInstanceIDRegistered(int32_t instanceID)
{
    return g_Registry->map.find(instanceID) != g_Registry->map.end();
}

Object* InstanceIDToObject(int32_t instanceID)
{
    if (instanceID <= 0)
        return nullptr;
    {
        // A live object is the answer: the persistent manager reads its object from the file again, which
        // would put a second copy in the map in place of the live one.
        ObjectRegistryLock lock;
        InstanceIDMap::const_iterator found = g_Registry->map.find(instanceID);
        if (found != g_Registry->map.end())
            return found->second;
    }
    // The lock taken for the lookup is released by here, so this function does not hold it during
    // a load.
    ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get();
    return persistence != nullptr ? persistence->FindOrLoadObject(instanceID) : nullptr;
}

Object* DereferencePPtr(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // Run-time objects are found only by this lookup, since InstanceIDToObject answers null for
    // their negative IDs.
    InstanceIDMap::const_iterator found = g_Registry->map.find(instanceID);
    if (found != g_Registry->map.end())
        return found->second;
    return InstanceIDToObject(instanceID);
}

Object* ResolveInstanceID(int32_t instanceID, bool fromLoadingThread)
{
    // The loading thread must not take this path, because DereferencePPtr reads the map without
    // the lock.
    if (!fromLoadingThread)
        return DereferencePPtr(instanceID);
    ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get();
    return persistence != nullptr ? persistence->FindOrLoadObjectThreaded(instanceID) : nullptr;
}

FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID)
{
    ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get();
    if (instanceID == 0 || persistence == nullptr)
        return {};
    return persistence->InstanceIDToLocalID(instanceID);
}

int32_t FileIDPathIDToInstanceID(FileAndPathID location)
{
    ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get();
    return persistence != nullptr ? persistence->LocalIDToInstanceID(location) : 0;
}

bool IsObjectAvailable(int32_t instanceID)
{
    InstanceIDMap::const_iterator found = g_Registry->map.find(instanceID);
    if (found != g_Registry->map.end() && found->second != nullptr)
        return true;
    ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get();
    return persistence != nullptr && persistence->CanLoadObject(instanceID);
}

void ClearLoadedInstanceIDs(int32_t* instanceIDs, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // Positions are kept: with only 12 registered, {12, 40} becomes {0, 40}.
        if (g_Registry->map.find(instanceIDs[i]) != g_Registry->map.end())
            instanceIDs[i] = 0;
    }
}

void SetDestroyImmediateForbidden(bool forbidden)
{
    // A plain flag, not a count: a single false lifts the ban, however many true calls came
    // before.
    g_DestroyImmediateForbidden = forbidden;
}

bool IsDestroyImmediateForbidden()
{
    return g_DestroyImmediateForbidden;
}
