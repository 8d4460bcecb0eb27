#pragma once
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstdint>

// Decides what an object reference becomes during a reference visit: gets the reference's instance ID and the
// meta flags accumulated around it, answers the instance ID to store (when the visit writes back).
class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() = default;
    virtual int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) = 0;
};
