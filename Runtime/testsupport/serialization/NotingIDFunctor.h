#pragma once
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"

#include <cstdint>
#include <string>
#include <vector>

// A reference remap's functor that notes each visited reference as "<instance ID>/<meta flags>" and answers
// the ID plus 100, so that a test sees both which references were visited and that the new IDs were stored.
class NotingIDFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override
    {
        visits.push_back(std::to_string(instanceID) + "/" + std::to_string(metaFlags));
        return instanceID + 100;
    }

    std::vector<std::string> visits;
};
