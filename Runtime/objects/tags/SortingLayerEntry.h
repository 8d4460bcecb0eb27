#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// One sorting layer: its name and its unique id (0 is the "Default" layer's). An entry made by a read of a
// longer stored list starts with an empty name and id 1.
struct SortingLayerEntry
{
    EngineString name;
    uint32_t uniqueID = 1;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(uniqueID, "uniqueID");
        transfer.Align();
    }
};
