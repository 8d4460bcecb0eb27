#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

// One object of a serialized file: its instance ID and its class ID.
struct FileObjectEntry
{
    int32_t instanceID;
    int32_t classID;
};

// What the managers table asks of the persistent manager about the main data file. The serialization
// library installs its persistent manager at start-up; without one no file holds any object.
class PersistentManagerFiles
{
public:
    virtual ~PersistentManagerFiles() = default;

    // Appends every object of the file with its class ID, listed under the persistent manager's lock.
    virtual void ListFileObjects(const char* path, dynamic_array<FileObjectEntry>& objects) = 0;
    // The global managers are in place: the manager's next file instance ID moves to at least 10,000.
    virtual void GlobalManagersLoaded() = 0;
};
