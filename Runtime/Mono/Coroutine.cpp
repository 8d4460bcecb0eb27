/*
 * Steps script coroutines: Run calls the enumerator's MoveNext, reads Current, and ProcessYield
 * turns the yielded value into whatever will resume the record later. A resumption comes back
 * through Continue, which runs the next step when the record still belongs to the behaviour. Waits
 * that are queued or registered add to the reference count first and pass Release as their
 * clean-up, so the record outlives a pending wait. When the count reaches zero, Release marks the
 * record done, undoes its links and frees it, unless a managed handle still holds the memory.
 */
#include "Runtime/Mono/Coroutine.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/loading/AsyncOperation.h"
#include "Runtime/serialization/web/WebRequestWait.h"

#include <cstring>

namespace
{
// Resumptions: next frame, after the next fixed step, at the end of this frame.
constexpr uint32_t kNextFrameMode = 10;
constexpr uint32_t kFixedUpdateMode = 1;
constexpr uint32_t kEndOfFrameMode = 32;
constexpr float kEndOfFrameDelay = -1.0f;

// The first field of a handle object: its native pointer (a float for WaitForSeconds).
template <typename T> T ReadFirstField(ScriptingObject* object)
{
    T value;
    std::memcpy(&value, reinterpret_cast<uint8_t*>(object) + kScriptingObjectHeaderSize, sizeof(T));
    return value;
}

int32_t BehaviourID(const Coroutine& record)
{
    return record.behaviour != nullptr ? record.behaviour->GetInstanceID() : 0;
}

// The behaviour is read after the call, so a coroutine that was stopped during its own step logs
// its exception with ID 0.
ScriptingObject* InvokeLogged(ScriptingMethod method, Coroutine& record, ScriptingObject** exception)
{
    *exception = nullptr;
    ScriptingObject* result = ScriptingMethodInvoke(method, record.enumerator, nullptr, exception);
    if (*exception != nullptr)
        LogScriptingException(*exception, BehaviourID(record), "");
    return result;
}

// Adds the resumption's count and queues Continue.
void Schedule(Coroutine& record, uint32_t mode, float delay)
{
    // The count goes up before queuing because the queue's clean-up takes it down again; without a
    // manager it is given back at once.
    ++record.referenceCount;
    auto* delayedCalls = static_cast<DelayedCallManager*>(FindManagerInTable(kDelayedCallManagerSlot));
    if (delayedCalls == nullptr)
    {
        Coroutine::Release(&record);
        return;
    }
    delayedCalls->ScheduleCall(&Coroutine::Continue, BehaviourID(record), &record, &Coroutine::Release, mode,
                               delay, 0.0f);
}
} // namespace

void Coroutine::Continue(Object* behaviour, void* userData)
{
    auto* record = static_cast<Coroutine*>(userData);
    // A stopped record has no behaviour and fails this test. It is then reported rather than run,
    // and the resumption's hold is left to the clean-up.
    if (record->behaviour != nullptr && record->behaviour == behaviour)
        Run(record);
    else
        ErrorString("Coroutine continue failure");
}

void Coroutine::Run(Coroutine* record)
{
    // The step holds the record itself, since script code inside MoveNext may stop the coroutine
    // and drop the other holds.
    ++record->referenceCount;
    ScriptingObject* exception = nullptr;
    ScriptingObject* movedObject = InvokeLogged(record->moveNext, *record, &exception);
    const bool moved = exception == nullptr && movedObject != nullptr && ReadFirstField<bool>(movedObject);
    // The count is read before Release because the record may be freed by it. A count of 1 means
    // this step's hold was the last one, so the record must not be touched afterwards.
    const int32_t count = record->referenceCount;
    Release(record);
    // After an exception nothing new is scheduled. A waiter is not resumed here either; it loses
    // its hold when the last release of this record unlinks it.
    if (count == 1 || exception != nullptr)
        return;
    if (!moved)
    {
        if (Coroutine* waiter = record->waiter)
        {
            // Both links are cleared before the waiter runs, so that neither record's Release
            // finds the other again and drops the same hold twice.
            waiter->awaited = nullptr;
            record->waiter = nullptr;
            if (waiter->behaviour != nullptr)
                Run(waiter);
            // Gives back the hold that ProcessYield took when the waiter began to wait.
            Release(waiter);
        }
        return;
    }
    // MoveNext may have stopped the coroutine while another hold keeps the record alive; Current
    // is then not asked for.
    if (record->behaviour == nullptr)
        return;
    ScriptingObject* value = InvokeLogged(record->current, *record, &exception);
    if (exception != nullptr)
        return;
    if (value == nullptr)
        Schedule(*record, kNextFrameMode, 0.0f);
    else
        ProcessYield(record, value);
}

void Coroutine::ProcessYield(Coroutine* record, ScriptingObject* value)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    ScriptingClass* valueClass = ScriptingObjectGetClass(value);
    // A WaitForSeconds of 2.5 becomes a next-frame call with a delay of 2.5, while a plain null
    // yield uses the same mode with delay 0.
    if (ScriptingClassIsSubclassOf(valueClass, common.waitForSeconds))
        Schedule(*record, kNextFrameMode, ReadFirstField<float>(value));
    else if (ScriptingClassIsSubclassOf(valueClass, common.waitForFixedUpdate))
        Schedule(*record, kFixedUpdateMode, 0.0f);
    else if (ScriptingClassIsSubclassOf(valueClass, common.waitForEndOfFrame))
        Schedule(*record, kEndOfFrameMode, kEndOfFrameDelay);
    else if (ScriptingClassIsSubclassOf(valueClass, common.coroutine))
    {
        Coroutine* awaited = ReadFirstField<Coroutine*>(value);
        // There is nothing left to wait for, so the next step runs at once, inside this call,
        // without waiting a frame.
        if (awaited == nullptr || awaited->done)
            Continue(record->behaviour, record);
        else if (awaited->waiter != nullptr)
            ReportStringObject("Another coroutine is already waiting for this coroutine!\nCurrently only one "
                               "coroutine can wait for another coroutine!",
                               kReportLog, BehaviourID(*record));
        else
        {
            // The waiting record is held through the awaited one; Run gives this hold back after
            // resuming it, or Release when the awaited record ends without that.
            ++record->referenceCount;
            awaited->waiter = record;
            record->awaited = awaited;
        }
    }
    else if (common.wWW != nullptr && ScriptingClassIsSubclassOf(valueClass, common.wWW) &&
             ReadFirstField<WWW*>(value) != nullptr)
    {
        // Resumed once the download is done; the wait holds the request meanwhile.
        ++record->referenceCount;
        WaitForWebRequest(ReadFirstField<WWW*>(value), &Continue, record->behaviour, record, &Release);
    }
    else if (ScriptingClassIsSubclassOf(valueClass, common.asyncOperation))
    {
        AsyncOperation* operation = ReadFirstField<AsyncOperation*>(value);
        if (operation == nullptr || operation->IsDone())
            Schedule(*record, kNextFrameMode, 0.0f);
        else if (operation->HasCoroutineCallback())
        {
            ErrorString("This asynchronous operation is already being yielded from another coroutine. An "
                        "asynchronous operation can only be yielded once.");
            Schedule(*record, kNextFrameMode, 0.0f);
        }
        else
        {
            ++record->referenceCount;
            operation->SetCoroutineCallback(&Continue, record->behaviour, record, &Release);
            // The operation of an earlier yield stays stored after its resumption, so its
            // reference is dropped when the next one replaces it.
            if (record->awaitedOperation != nullptr)
                record->awaitedOperation->Release();
            record->awaitedOperation = operation;
            operation->Retain();
        }
    }
    else
        Schedule(*record, kNextFrameMode, 0.0f);
}

void Coroutine::Release(void* userData)
{
    auto* record = static_cast<Coroutine*>(userData);
    // The rest runs once, when the last hold goes.
    if (--record->referenceCount > 0)
        return;
    record->done = true;
    if (Coroutine* waiter = record->waiter)
    {
        // The waiter no longer points at a record that may be freed now.
        waiter->awaited = nullptr;
        record->waiter = nullptr;
        Release(waiter);
    }
    if (record->awaited != nullptr)
    {
        // A record that ends while still waiting withdraws itself, or the awaited coroutine would
        // later resume a dead record.
        record->awaited->waiter = nullptr;
        record->awaited = nullptr;
    }
    if (record->inList && record->behaviour != nullptr)
        record->behaviour->UnlinkCoroutine(*record);
    if (AsyncOperation* operation = record->awaitedOperation)
    {
        record->awaitedOperation = nullptr;
        // The callback is cleared before the reference is dropped, so the operation keeps no
        // pointer to this record.
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
    ScriptingGCHandleFree(record->enumeratorHandle);
    record->enumeratorHandle = 0;
    if (!record->heldByHandle)
        OXLEN_DELETE(record, kMemScriptManager);
}

void Coroutine::ReleaseFromManaged(Coroutine* record)
{
    if (record == nullptr || !record->heldByHandle)
        return;
    // The coroutine is still held elsewhere: clearing the flag hands the freeing over to Release.
    // With a count of 0 Release has already run and left the memory to the handle, so it is freed
    // below.
    if (record->referenceCount > 0)
    {
        record->heldByHandle = false;
        return;
    }
    if (record->inList)
    {
        // A list would keep a pointer to the freed record: report it, unlink it, then free it.
        ErrorString("coroutine->IsInList()");
        if (record->behaviour != nullptr)
            record->behaviour->UnlinkCoroutine(*record);
    }
    OXLEN_DELETE(record, kMemScriptManager);
}

ScriptingObject* CreateCoroutineHandle(Coroutine* record)
{
    if (record == nullptr)
        return nullptr;
    ScriptingObject* handle = ScriptingObjectNew(GetScriptingManager().GetCommonClasses().coroutine);
    if (handle == nullptr)
        return nullptr;
    // Set only once the handle exists; after a failed allocation Release still frees the record.
    record->heldByHandle = true;
    std::memcpy(reinterpret_cast<uint8_t*>(handle) + kScriptingObjectHeaderSize, &record, sizeof(record));
    return handle;
}
