#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/objects/registry/InstanceIDMap.h"
#include "Runtime/objects/registry/ObjectPersistence.h"

#include <cstddef>
#include <cstdint>

// The object registry: the instance-ID map, the run-time ID counter and the registry lock.
//
// Only the main thread changes the map, always under the lock; the main thread reads it without the
// lock, other threads read it only under the lock. The lock is recursive and exists for the whole run;
// the map exists from the registry's start-up callback to its clean-up callback.

// The counter's value before the first run-time ID is handed out (the first ID is -12).
constexpr int32_t kInitialRuntimeInstanceIDCounter = -10;

void LockObjectRegistry();
void UnlockObjectRegistry();

// Holds the registry lock for the life of the object.
class ObjectRegistryLock
{
public:
    ObjectRegistryLock() { LockObjectRegistry(); }
    ~ObjectRegistryLock() { UnlockObjectRegistry(); }
    ObjectRegistryLock(const ObjectRegistryLock&) = delete;
    ObjectRegistryLock& operator=(const ObjectRegistryLock&) = delete;
};

// The registry's start-up callback (order 0): creates the class tables, then the instance-ID map, and
// sets the counter to -10. The clean-up callback frees the map and the class tables.
void InitializeObjectRegistry(void* userData);
void CleanupObjectRegistry(void* userData);

InstanceIDMap& GetInstanceIDMap();

// Removes the object's own entry from the map (an unregistered object must not take another object's entry
// of the same ID with it) and counts the removal. Main thread, under the registry lock.
void UnregisterInstance(Object* object);
// How many objects have left the map since the process started (never reset): a reader that keeps objects
// it found in the map needs to look them up again only when the count has changed.
uint64_t GetInstanceIDMapRemovalCount();

// Counts the counter down by 2 and answers the new value. Run-time IDs only count down, so when the
// counter cannot go lower the IDs are exhausted: that is reported, the counter is left and 0 answered.
int32_t TakeNextRuntimeInstanceID(int32_t& counter);
// The same on the registry's counter; the caller holds the registry lock.
int32_t TakeNextRuntimeInstanceID();

// True when an object is registered under the ID (nothing is loaded). Main thread only, as any read of the
// map without the lock.
bool IsInstanceIDRegistered(int32_t instanceID);

// Null for 0 and for negative IDs (which are only found in the map); a positive ID is the live object of
// the map, else found or loaded by the persistent manager.
Object* InstanceIDToObject(int32_t instanceID);
// Null for 0; the registered object of the ID; otherwise InstanceIDToObject.
Object* DereferencePPtr(int32_t instanceID);
// From the loading thread through the persistent manager's thread-safe find-or-load; otherwise
// DereferencePPtr.
Object* ResolveInstanceID(int32_t instanceID, bool fromLoadingThread);

// The persistent manager's translations; {0, 0} and 0 without one.
FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID);
int32_t FileIDPathIDToInstanceID(FileAndPathID location);

// Registered with an object, or loadable by the persistent manager.
bool IsObjectAvailable(int32_t instanceID);
// Sets to 0 every ID of the array that is registered.
void ClearLoadedInstanceIDs(int32_t* instanceIDs, size_t count);

// Set around physics and animation callbacks, during which components must not be destroyed at once.
void SetDestroyImmediateForbidden(bool forbidden);
bool IsDestroyImmediateForbidden();
