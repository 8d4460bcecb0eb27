#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

// Where an object lies in the serialized files: the file's index and the object's path ID in it.
struct FileAndPathID
{
    int32_t fileIndex = 0;
    int64_t pathID = 0;
};

// What the persistent manager does when an object leaves its file.
enum UnpersistMode : int32_t
{
    kUnpersistForget = 0,    // the file no longer maps the object's local ID to it
    kUnpersistDestroyed = 1, // also records the local ID as destroyed in the loaded file
};

// What the object registry asks of the persistent manager, for objects of serialized files (positive
// instance IDs). The serialization library installs its persistent manager at start-up; without one no
// object belongs to a file, so nothing can be loaded and nothing is translated.
class ObjectPersistence
{
public:
    virtual ~ObjectPersistence() = default;

    // The object of a positive ID: taken from the loading thread's finished objects or loaded from its
    // file; null when it cannot be loaded or when a file is being read (a nested load is refused).
    virtual Object* FindOrLoadObject(int32_t instanceID) = 0;
    // The same, safe on the loading thread (looks in the instance-ID map under the registry lock).
    virtual Object* FindOrLoadObjectThreaded(int32_t instanceID) = 0;
    // Whether the ID names an object of a loaded file whose class is registered and not abstract.
    virtual bool CanLoadObject(int32_t instanceID) = 0;
    // {0, 0} for ID 0 or an ID the manager does not know.
    virtual FileAndPathID InstanceIDToLocalID(int32_t instanceID) = 0;
    // Relative to the file being read (file index 0 is that file).
    virtual int32_t LocalIDToInstanceID(FileAndPathID location) = 0;
    // Detaches the object of the ID from its file and clears its persistent bit; an unknown ID changes
    // nothing.
    virtual void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode) = 0;
};
