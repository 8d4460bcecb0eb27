/*
 * Picks the transfer routine for a field whose engine value type belongs to another library. The
 * field family selects a row of the installed table, the low byte of the transfer key selects the
 * kind, and arrayElement selects one of the row's two lists. The table is fetched on each call, so
 * nothing here outlives its removal.
 */
#include "Runtime/Mono/serialization/ScriptEngineValueTypes.h"

namespace
{
// The kind of a transfer key's low byte; kCount for a key that transfers no script fields.
ScriptEngineValueKind KindOfKey(uint16_t key)
{
    switch (key & 0xff)
    {
    case kScriptTransferPlainRead:
        return ScriptEngineValueKind::kPlainRead;
    case kScriptTransferSwappedRead:
        return ScriptEngineValueKind::kSwappedRead;
    case kScriptTransferTypeTreeRead:
        return ScriptEngineValueKind::kGuidedRead;
    case kScriptTransferWrite:
        return ScriptEngineValueKind::kWrite;
    case kScriptTransferTypeTreeBuild:
        return ScriptEngineValueKind::kTypeTreeBuild;
    // Masked like the switch value, so the label still matches if the key has bits above the low
    // byte.
    case kScriptTransferRemap & 0xff:
        return ScriptEngineValueKind::kRemap;
    default:
        return ScriptEngineValueKind::kCount;
    }
}

const ScriptEngineValueRoutines* RowOf(const ScriptEngineValueTypes& types, ScriptFieldFamily family)
{
    switch (family)
    {
    case ScriptFieldFamily::kRectOffset:
        return types.rectOffset;
    case ScriptFieldFamily::kGUIStyle:
        return types.guiStyle;
    default:
        return nullptr;
    }
}
} // namespace

ScriptFieldRoutine FindScriptEngineValueRoutine(ScriptFieldFamily family, uint16_t key, bool arrayElement)
{
    const ScriptEngineValueTypes* types = ServiceSlot<const ScriptEngineValueTypes>::Get();
    const ScriptEngineValueKind kind = KindOfKey(key);
    // kCount equals the length of the routine lists, so it must be turned away before it is used
    // as an index.
    if (types == nullptr || kind == ScriptEngineValueKind::kCount)
        return nullptr;
    const ScriptEngineValueRoutines* row = RowOf(*types, family);
    if (row == nullptr)
        return nullptr;
    const auto index = static_cast<size_t>(kind);
    return arrayElement ? row->arrayElement[index] : row->field[index];
}
