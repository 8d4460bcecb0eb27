#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"

const ScriptFieldKindRoutines* GetScriptFieldKindRoutines(uint16_t key)
{
    switch (key)
    {
    case kScriptTransferPlainRead:
        return &GetScriptFieldPlainReadRoutines();
    default:
        return nullptr;
    }
}
