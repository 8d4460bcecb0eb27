#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "game/services/ServiceCallbacks.h"
#include "script_api/delegates/Delegate.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct RemoteValueTable;

// System.Action<RemoteValueTable>: a loaded values table.
struct TableCallback : OxlenEngine::Delegate
{
    void Invoke(RemoteValueTable* table);
};

// System.Action<bool, RemoteValueTable, RemoteValueTable>: whether the remote slot is taken, with the local
// and the remote slot tables (none when it is not).
struct SlotDecisionCallback : OxlenEngine::Delegate
{
    void Invoke(bool useRemote, RemoteValueTable* local, RemoteValueTable* remote);
};

// One remote load in flight: its callbacks, its arguments and its decision (-1 until a callback has run, then
// 1 for a load that answered, 0 for one that failed). The back end's callbacks raise the request's events.
struct RemoteLoadRequest : ScriptingObject
{
    TextServiceCallbacks callbacks;
    int32_t result;
    int32_t slot;
    TableCallback* onLoaded;
    TextCallback* onFailed;
    SlotDecisionCallback* onDecided;

    void RaiseSucceeded(ScriptingString* text) { callbacks.RaiseSucceeded(text); }
    void RaiseFailed(ScriptingString* message) { callbacks.RaiseFailed(message); }
    // The slot load's raises log the answer first.
    void RaiseSlotSucceeded(ScriptingString* text);
    void RaiseSlotFailed(ScriptingString* message);
    void OnWholeLoaded(ScriptingString* text);
    void OnWholeFailed(ScriptingString* message);
    void OnSlotLoaded(ScriptingString* text);
    void OnSlotFailed(ScriptingString* message);
};

// Reconciles the player's values with the copy the platform back end keeps: loads the whole save (slot -1) or
// one run slot's copy, decides whether a remote run slot replaces the local one, and merges a remote whole
// save into the local one.
struct RemoteSaveMerger : ScriptingObject
{
    using Iterator = script_runtime::ScriptIterator;

    // Loads the whole save through the facade's slot load, started on the life-cycle object: onLoaded with
    // the decoded table (empty for an empty text), or onFailed with the back end's message.
    static Iterator LoadWholeRemote(TableCallback* onLoaded, TextCallback* onFailed);
    // Loads the slot's copy and decides: (true, local, remote) when the remote slot is to be taken, else
    // (false, none, none), for an empty or failed load too.
    Iterator LoadSlotRemote(int32_t slot, SlotDecisionCallback* onDecided);

    // The global values the store holds, in key order.
    static RemoteValueTable* CollectGlobalValues();
    // The slot's values and time stamp that the store holds and are not empty.
    static RemoteValueTable* CollectSlotValues(int32_t slot);
    // The merged flags, score tables and counts. A local value the merge cannot read raises (a format error,
    // a key-not-found error) and nothing is merged.
    static RemoteValueTable* MergeTables(RemoteValueTable* local, RemoteValueTable* remote);
    // The remote slot is newer, differs in one of the five slot values and holds a readable run that is not
    // a scripted one and whose leader lives.
    static bool ShouldUseRemoteSlot(int32_t slot, RemoteValueTable* local, RemoteValueTable* remote);
    // True without a remote stamp or when a stamp is not a save date; else whether the remote one is later.
    static bool RemoteSlotIsNewer(int32_t slot, RemoteValueTable* local, RemoteValueTable* remote);
    static ScriptingList<ScriptingString*>* GlobalKeys();
    // The slot's five keys, then its time-stamp key.
    static ScriptingList<ScriptingString*>* SlotKeys(int32_t slot);

    // A new table of the store's save text (an empty one for none or an empty text).
    static RemoteValueTable* DecodeTable(ScriptingString* text);
};

void RegisterRemoteSaveMerger(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
