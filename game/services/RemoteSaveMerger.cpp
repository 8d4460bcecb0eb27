/*
 * Fetches remote save text through a callback-driven load, decodes it into value tables, and
 * weighs or merges those against the local store. A RemoteLoadRequest carries one load: the answer
 * goes to a raise method, the raise fires the request's events, and the subscribed handler calls
 * the caller's delegate and then sets result. The two load iterators start that chain and yield
 * until result is no longer negative. Callbacks are bound by method name, so the names used here
 * and those registered at the end must agree. The merge itself runs on plain stored values, with
 * tables converted on the way in and out.
 */
#include "game/services/RemoteSaveMerger.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RemoteValueTable.h"
#include "game/services/DelimitedRecord.h"
#include "game/services/PlatformServices.h"
#include "game/services/RemoteSaveMerge.h"
#include "game/services/ServiceTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/support/KitMethods.h"

#include <optional>
#include <string>

namespace Morrowcart
{
namespace
{

// The method is given as text, so the compiler does not catch a misspelt name; it has to match one
// registered for RemoteLoadRequest.
TextCallback* HandlerOf(RemoteLoadRequest* request, std::string_view method)
{
    return SpriteUI::NewDelegateTo<TextCallback, RemoteLoadRequest>(request, method);
}

RemoteLoadRequest* NewRequest(int32_t slot)
{
    auto* request = script_runtime::New<RemoteLoadRequest>();
    // Must be negative before the load starts, since the iterators wait on that; 0 would end the
    // wait before an answer came.
    request->result = -1;
    request->slot = slot;
    return request;
}

// The facade's slot load of the request's slot, started on the life-cycle object, its answers raising the
// request's events through the two named raises.
void StartLoad(RemoteLoadRequest* request, std::string_view raiseSucceeded, std::string_view raiseFailed)
{
    // The load runs as a coroutine of its own on the life-cycle object, apart from the iterator
    // that waits for its result.
    AppLifecycle* host = Required(AppLifecycle::get_Instance());
    host->StartCoroutine(OxlenEngine::EnumeratorOf(PlatformServices::LoadSlot(
        request->slot, HandlerOf(request, raiseSucceeded), HandlerOf(request, raiseFailed))));
}

// A missing value and an empty one read the same, so comparing two slots does not count that as a
// difference.
std::string TextOrEmpty(RemoteValueTable* table, std::string_view key)
{
    ScriptingString* value = Required(table)->Get(NewString(key));
    return value != nullptr ? Utf8(value) : std::string();
}

// None stands for both a missing stamp and one that is not a save date. Unlike TextOrEmpty it does
// not check the table, so callers do that first.
std::optional<int64_t> StampOf(RemoteValueTable* table, std::string_view key)
{
    ScriptingString* value = table->Get(NewString(key));
    return value != nullptr ? ParseHeaderDate(Utf8(value)) : std::nullopt;
}

ScriptingList<ScriptingString*>* ListOf(const std::vector<std::string>& texts)
{
    auto* list = script_runtime::New<ScriptingList<ScriptingString*>>();
    for (const std::string& text : texts)
        list->Add(NewString(text));
    return list;
}

// The order is relied on: ShouldUseRemoteSlot takes keys[0] and keys[1] by index and compares as
// many keys as there are prefixes, which leaves out the stamp at the end.
std::vector<std::string> SlotKeyTexts(int32_t slot)
{
    std::vector<std::string> keys;
    for (std::string_view prefix : ServiceTexts::kRemoteSlotPrefixes)
        keys.push_back(SlotKey(prefix, slot));
    keys.push_back(SlotKey(ServiceTexts::kRemoteStampPrefix, slot));
    return keys;
}
} // namespace

void TableCallback::Invoke(RemoteValueTable* table)
{
    void* arguments[] = {table};
    InvokeWithArguments(arguments);
}

void SlotDecisionCallback::Invoke(bool useRemote, RemoteValueTable* local, RemoteValueTable* remote)
{
    // The bool is passed by address, the tables as the object pointers themselves. The order must
    // match the parameters of Invoke and of the registered delegate type.
    void* arguments[] = {&useRemote, local, remote};
    InvokeWithArguments(arguments);
}

void RemoteLoadRequest::RaiseSlotSucceeded(ScriptingString* text)
{
    // The answer is logged before any handler runs. A null text logs as the bare prefix, yet is
    // still passed on as null.
    LogLine(std::string(ServiceTexts::kSlotLoadedLog) + (text != nullptr ? Utf8(text) : std::string()));
    RaiseSucceeded(text);
}

void RemoteLoadRequest::RaiseSlotFailed(ScriptingString* message)
{
    LogLine(std::string(ServiceTexts::kSlotLoadFailedLog) +
            (message != nullptr ? Utf8(message) : std::string()));
    RaiseFailed(message);
}

void RemoteLoadRequest::OnWholeLoaded(ScriptingString* text)
{
    Required(onLoaded)->Invoke(RemoteSaveMerger::DecodeTable(text));
    // Set after the delegate has returned, so the waiting iterator cannot finish before the caller
    // has its table.
    result = 1;
}

void RemoteLoadRequest::OnWholeFailed(ScriptingString* message)
{
    Call(onFailed, message);
    result = 0;
}

void RemoteLoadRequest::OnSlotLoaded(ScriptingString* text)
{
    LogLine(ServiceTexts::kSlotDecidingLog);
    RemoteValueTable* local = nullptr;
    RemoteValueTable* remote = nullptr;
    // An empty answer leaves both tables null and so ends in the negative decision, without
    // reading the local slot.
    if (text != nullptr && text->length > 0)
    {
        local = RemoteSaveMerger::CollectSlotValues(slot);
        remote = RemoteSaveMerger::DecodeTable(text);
        // Both are cleared together because local also serves as the decision flag in the call
        // below.
        if (!RemoteSaveMerger::ShouldUseRemoteSlot(slot, local, remote))
            local = remote = nullptr;
    }
    Required(onDecided)->Invoke(local != nullptr, local, remote);
    result = 1;
}

// A failed load gets the same answer as a refused slot. The message is not passed on;
// RaiseSlotFailed has already logged it.
void RemoteLoadRequest::OnSlotFailed(ScriptingString*)
{
    Required(onDecided)->Invoke(false, nullptr, nullptr);
    result = 0;
}

RemoteSaveMerger::Iterator RemoteSaveMerger::LoadWholeRemote(TableCallback* onLoaded, TextCallback* onFailed)
{
    RemoteLoadRequest* request = NewRequest(ServiceTexts::kWholeSaveSlot);
    request->onLoaded = onLoaded;
    request->onFailed = onFailed;
    // Handlers are subscribed before the load starts, so an answer that arrives at once still
    // finds them.
    request->callbacks.add_Succeeded(HandlerOf(request, "OnWholeLoaded"));
    request->callbacks.add_Failed(HandlerOf(request, "OnWholeFailed"));
    StartLoad(request, "RaiseSucceeded", "RaiseFailed");
    // The wait ends only when one of the two handlers has set result.
    while (request->result < 0)
        co_yield nullptr;
}

RemoteSaveMerger::Iterator RemoteSaveMerger::LoadSlotRemote(int32_t slot, SlotDecisionCallback* onDecided)
{
    RemoteLoadRequest* request = NewRequest(slot);
    request->onDecided = onDecided;
    request->callbacks.add_Succeeded(HandlerOf(request, "OnSlotLoaded"));
    request->callbacks.add_Failed(HandlerOf(request, "OnSlotFailed"));
    // Uses the logging raises, unlike the whole-save load, and reports success and failure through
    // one delegate.
    StartLoad(request, "RaiseSlotSucceeded", "RaiseSlotFailed");
    while (request->result < 0)
        co_yield nullptr;
}

RemoteValueTable* RemoteSaveMerger::CollectGlobalValues()
{
    RemoteValueTable* table = RemoteValueTable::New();
    for (const std::string& key : RemoteGlobalKeys())
    {
        // Presence is tested in the store, so a key that holds an empty text still enters the
        // table; CollectSlotValues drops such values.
        if (!PersistenceStore::HasKey(key))
            continue;
        ScriptingString* keyText = NewString(key);
        ScriptingString* value = nullptr;
        GameStateStore::SyncString(keyText, value, false);
        table->Set(keyText, value);
    }
    return table;
}

RemoteValueTable* RemoteSaveMerger::CollectSlotValues(int32_t slot)
{
    RemoteValueTable* table = RemoteValueTable::New();
    for (const std::string& key : SlotKeyTexts(slot))
    {
        ScriptingString* keyText = NewString(key);
        ScriptingString* value = nullptr;
        GameStateStore::SyncString(keyText, value, false);
        // Skips missing and empty values alike, so a key found in this table has a text that is
        // not empty.
        if (value != nullptr && value->length > 0)
            table->Set(keyText, value);
    }
    return table;
}

RemoteValueTable* RemoteSaveMerger::MergeTables(RemoteValueTable* local, RemoteValueTable* remote)
{
    // A failed merge brings no error lines, so the loop below logs only for a merge that
    // succeeded.
    const MergedValues merged = MergeRemoteValues(ToStoredValues(local), ToStoredValues(remote));
    for (const std::string& error : merged.errors)
        LogErrorLine(error);
    // The merge reports failures as codes; they become script exceptions here, before a table is
    // made from the empty values.
    if (merged.failure == MergeFailure::kFormat)
        script_runtime::RaiseCoreException("System", "FormatException",
                                           "Input string was not in a correct format.");
    if (merged.failure == MergeFailure::kKeyNotFound)
        script_runtime::RaiseCoreException("System.Collections.Generic", "KeyNotFoundException",
                                           "The given key was not present in the dictionary.");
    return TableOf(merged.values);
}

bool RemoteSaveMerger::RemoteSlotIsNewer(int32_t slot, RemoteValueTable* local, RemoteValueTable* remote)
{
    const std::string stampKey = SlotKey(ServiceTexts::kRemoteStampPrefix, slot);
    // A missing or unreadable stamp counts in favour of the remote slot; ShouldUseRemoteSlot still
    // has to approve its contents.
    if (!Required(remote)->ContainsKey(NewString(stampKey)))
        return true;
    const std::optional<int64_t> localStamp = StampOf(Required(local), stampKey);
    const std::optional<int64_t> remoteStamp = StampOf(remote, stampKey);
    if (!localStamp || !remoteStamp)
        return true;
    LogLine(std::string(ServiceTexts::kStampsLog1) + TextOrEmpty(remote, stampKey) +
            std::string(ServiceTexts::kStampsLog2) + TextOrEmpty(local, stampKey));
    // Strictly later: equal stamps keep the local slot.
    return *remoteStamp > *localStamp;
}

// Each test can only refuse: the stamp, a difference in content, a run being present, and a
// readable record with a living leader. The remote slot is taken when none of them does.
bool RemoteSaveMerger::ShouldUseRemoteSlot(int32_t slot, RemoteValueTable* local, RemoteValueTable* remote)
{
    if (!RemoteSlotIsNewer(slot, local, remote))
        return false;
    LogLine(ServiceTexts::kRemoteNewerLog);
    const std::vector<std::string> keys = SlotKeyTexts(slot);
    bool differs = false;
    // Stops at the first difference. The stamp is not compared, so a remote slot that is newer but
    // otherwise identical leaves the local one in place.
    for (size_t i = 0; i < std::size(ServiceTexts::kRemoteSlotPrefixes) && !differs; ++i)
        differs = TextOrEmpty(local, keys[i]) != TextOrEmpty(remote, keys[i]);
    if (!differs)
        return false;
    LogLine(ServiceTexts::kSlotsDifferLog);
    ScriptingString* runKey = NewString(keys[0]);
    if (!remote->ContainsKey(runKey))
    {
        LogLine(ServiceTexts::kNoRemoteRunLog);
        return false;
    }
    // LastReadFailed is shared by all records, so it has to be checked before another record is
    // read. A missing second value is passed as an empty text, not as null.
    DelimitedRecord* record =
        NewDelimitedRecord(remote->Get(runKey), NewString(TextOrEmpty(remote, keys[1])));
    // A run the record cannot read whole shows no living leader: it never replaces the local slot.
    if (DelimitedRecord::LastReadFailed || record->headerFlag)
        return false;
    // The first member is the leader; a health of 1 is enough, 0 refuses. Indexing the list relies
    // on the failed reads having been turned away above.
    return (*record->members)[0]->Health >= 1;
}

ScriptingList<ScriptingString*>* RemoteSaveMerger::GlobalKeys()
{
    // A new script list is made on each call, so changing it does not affect the shared key list.
    return ListOf(RemoteGlobalKeys());
}

ScriptingList<ScriptingString*>* RemoteSaveMerger::SlotKeys(int32_t slot)
{
    return ListOf(SlotKeyTexts(slot));
}

RemoteValueTable* RemoteSaveMerger::DecodeTable(ScriptingString* text)
{
    // The values stay empty when there is no text, so callers get an empty table and need no null
    // check.
    StoredValues values;
    if (text != nullptr && text->length > 0)
        PersistenceStore::DecodeInto(Utf8(text), values);
    return TableOf(values);
}

void RegisterRemoteSaveMerger(script_runtime::ImageBuilder& image)
{
    // The type names spell out the parameters of the Invoke methods above and must change along
    // with them.
    OxlenEngine::RegisterDelegateClass<TableCallback>(image, "System", "Action`1<RemoteValueTable>");
    OxlenEngine::RegisterDelegateClass<SlotDecisionCallback>(
        image, "System", "Action`3<System.Boolean,RemoteValueTable,RemoteValueTable>");
    RegisterServiceCallbacks(image);
    using Request = RemoteLoadRequest;
    // The raises and handlers that HandlerOf names as text are among these methods; renaming one
    // means changing both places.
    image.Class<Request, ScriptingObject>("", "RemoteLoadRequest")
        .Field<&Request::callbacks>("callbacks")
        .Field<&Request::result>("result")
        .Field<&Request::slot>("slot")
        .Field<&Request::onLoaded>("onLoaded")
        .Field<&Request::onFailed>("onFailed")
        .Field<&Request::onDecided>("onDecided")
        .Method<&Request::RaiseSucceeded>("RaiseSucceeded")
        .Method<&Request::RaiseFailed>("RaiseFailed")
        .Method<&Request::RaiseSlotSucceeded>("RaiseSlotSucceeded")
        .Method<&Request::RaiseSlotFailed>("RaiseSlotFailed")
        .Method<&Request::OnWholeLoaded>("OnWholeLoaded")
        .Method<&Request::OnWholeFailed>("OnWholeFailed")
        .Method<&Request::OnSlotLoaded>("OnSlotLoaded")
        .Method<&Request::OnSlotFailed>("OnSlotFailed");
    using Merger = RemoteSaveMerger;
    // Several functions are registered under two names that lead to the same code. Dropping either
    // name would break script lookups that use it.
    image.Class<Merger, ScriptingObject>("", "RemoteSaveMerger")
        .Method<&Merger::LoadWholeRemote>("LoadWholeRemote")
        .Method<&Merger::LoadWholeRemote>("DownloadRequest")
        .Method<&Merger::LoadSlotRemote>("LoadSlotRemote")
        .Method<&Merger::LoadSlotRemote>("Request")
        .Method<&Merger::CollectGlobalValues>("CollectGlobalValues")
        .Method<&Merger::CollectGlobalValues>("LocalValueTable")
        .Method<&Merger::CollectSlotValues>("CollectSlotValues")
        .Method<&Merger::CollectSlotValues>("SlotTable")
        .Method<&Merger::MergeTables>("MergeTables")
        .Method<&Merger::MergeTables>("Merge")
        .Method<&Merger::ShouldUseRemoteSlot>("ShouldUseRemoteSlot")
        .Method<&Merger::RemoteSlotIsNewer>("RemoteSlotIsNewer")
        .Method<&Merger::GlobalKeys>("GlobalKeys")
        .Method<&Merger::SlotKeys>("SlotKeys")
        .Method<&Merger::DecodeTable>("DecodeTable");
}
} // namespace Morrowcart
