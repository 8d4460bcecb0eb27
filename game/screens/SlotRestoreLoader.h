#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct RemoteValueTable;

// Restores a run from the remote copy of the save: game time stopped, the life cycle's remote load waited
// for, the current slot fetched and, when the fetch answers with the remote version, the restore scene loaded
// with both versions handed over.
struct SlotRestoreLoader : OxlenEngine::MonoBehaviour
{
    // Set while the remote load runs.
    bool busy;
    // Set from the end of the remote load until the fetch has answered.
    bool awaitingSlot;
    // No fetch: the restore fails at once.
    bool skipSlotFetch;

    // One restore routine unless one runs or waits.
    void Start();
    script_runtime::ScriptIterator RestoreRoutine();
    // The fetch's answer: with the remote version taken the run continues in the restore scene; otherwise
    // time runs again here and the resume prompt is hidden.
    void OnSlotFetched(bool useRemote, RemoteValueTable* local, RemoteValueTable* remote);
};

void RegisterSlotRestoreLoader(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
