/*
 * Maps a transfer kind key to that kind's routine table, returning the address of the table each
 * getter holds.
 */
#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"

const ScriptFieldKindRoutines* GetScriptFieldKindRoutines(uint16_t key)
{
    switch (key)
    {
    case kScriptTransferPlainRead:
        return &GetScriptFieldPlainReadRoutines();
    case kScriptTransferSwappedRead:
        return &GetScriptFieldSwappedReadRoutines();
    case kScriptTransferTypeTreeRead:
        return &GetScriptFieldGuidedReadRoutines();
    case kScriptTransferWrite:
        return &GetScriptFieldWriteRoutines();
    case kScriptTransferTypeTreeBuild:
        return &GetScriptFieldTypeTreeRoutines();
    case kScriptTransferRemap:
        return &GetScriptFieldRemapRoutines();
    // An unlisted key gives null, so the caller must check before using the table.
    default:
        return nullptr;
    }
}
