#pragma once
#include "Runtime/objects/cloning/ObjectDataCopier.h"

// Copies an object's data through a memory stream of 256-byte blocks (references travel as instance IDs),
// then remaps the copy's references through the clone's table with write-back.
class StreamObjectDataCopier : public ObjectDataCopier
{
public:
    void CopyObjectData(Object& source, Object& copy, const CloneRemapTable& table) override;
};
