#include "Runtime/objects/classes/ClassTransferFunctions.h"

#include "Runtime/objects/classes/ClassDerivation.h"

namespace
{
struct ClassTransferRecord
{
    ClassTransferFunctions functions;
    bool present = false;
};

// Indexed by class ID. Static storage: the records are set once during start-up, before any object is
// transferred, and the table needs no memory manager.
ClassTransferRecord g_ClassTransferRecords[kDerivationClassCount];

bool IsInClassRange(int32_t classID)
{
    return classID >= 0 && classID < kDerivationClassCount;
}
} // namespace

void SetClassTransferFunctions(int32_t classID, const ClassTransferFunctions& functions)
{
    if (!IsInClassRange(classID))
        return;
    g_ClassTransferRecords[classID] = {functions, true};
}

const ClassTransferFunctions* FindClassTransferFunctions(int32_t classID)
{
    if (!IsInClassRange(classID) || !g_ClassTransferRecords[classID].present)
        return nullptr;
    return &g_ClassTransferRecords[classID].functions;
}

void ClearClassTransferFunctions()
{
    for (ClassTransferRecord& record : g_ClassTransferRecords)
        record = {};
}
