#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/cloning/CloneRemapTable.h"

// Copies the serialized data of one object into its copy during a clone: the source is written into a
// memory stream and read back into the copy, then every reference of the copy to a source of the table is
// pointed at that source's copy. The serialization library, which owns the transfer kinds, installs it
// at start-up.
class ObjectDataCopier
{
public:
    virtual ~ObjectDataCopier() = default;
    virtual void CopyObjectData(Object& source, Object& copy, const CloneRemapTable& table) = 0;
};
