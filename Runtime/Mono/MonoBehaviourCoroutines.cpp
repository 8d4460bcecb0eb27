/*
 * Starts and stops a behaviour's coroutines and keeps their records in a doubly linked list headed
 * by m_Coroutines. A start by method name calls the method and takes the enumerator it returns,
 * while a start from an enumerator skips that call; both meet in CreateCoroutine, which links a
 * record and runs its first step. Stopping cancels the delayed calls that would continue a record,
 * then unlinks it and ends its wait. Records are reference counted, so a pointer to one is good
 * only while somebody holds a reference.
 */
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"

namespace
{
DelayedCallManager* FindDelayedCalls()
{
    return static_cast<DelayedCallManager*>(FindManagerInTable(kDelayedCallManagerSlot));
}

bool RecordHasEnumerator(void* userData, void* enumerator)
{
    return static_cast<Coroutine*>(userData)->enumerator == enumerator;
}

bool IsRecord(void* userData, void* record)
{
    return userData == record;
}

// Looks at the declared return type, not at the object returned: a method declared to return
// object is no coroutine here, even when it hands back an enumerator.
bool ReturnsEnumerator(ScriptingMethod method)
{
    ScriptingType* type = ScriptingMethodGetReturnType(method);
    return type != nullptr &&
           ScriptingClassFromType(type) == GetScriptingManager().GetCommonClasses().systemIEnumerator;
}
} // namespace

Coroutine* MonoBehaviour::CallMethodAndStartCoroutine(ScriptingMethod method, ScriptingObject* argument)
{
    // Fetched before the call because the script method may destroy this behaviour. Until the
    // cached pointer is found to be non-null below, the code reads the instance and leaves this
    // alone.
    ScriptingObject* instance = GetInstance();
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = CallMethodWithArgument(method, argument, &exception);
    if (exception != nullptr)
    {
        LogScriptingException(exception, ScriptingObjectGetInstanceID(instance), "");
        return nullptr;
    }
    if (result == nullptr || !ReturnsEnumerator(method) || ScriptingObjectGetCachedPtr(instance) == nullptr)
        return nullptr;
    return CreateCoroutine(result, method);
}

Coroutine* MonoBehaviour::CreateCoroutine(ScriptingObject* enumerator, ScriptingMethod method)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    // MoveNext and the getter of Current are interface methods, so they are resolved to the
    // enumerator's own implementations here and kept in the record. If one of them is missing,
    // nothing has been allocated or linked yet.
    ScriptingMethod moveNext =
        common.systemIEnumeratorMoveNext != nullptr
            ? ScriptingObjectGetVirtualMethod(enumerator, common.systemIEnumeratorMoveNext)
            : nullptr;
    ScriptingMethod current =
        common.systemIEnumeratorGet_Current != nullptr
            ? ScriptingObjectGetVirtualMethod(enumerator, common.systemIEnumeratorGet_Current)
            : nullptr;
    if (moveNext == nullptr || current == nullptr)
    {
        EngineString text =
            method != nullptr ? Format("Coroutine '%s' couldn't be started!", ScriptingMethodGetName(method))
                              : EngineString("Coroutine couldn't be started!");
        ReportStringObject(text.c_str(), kReportLog, GetInstanceID());
        return nullptr;
    }
    Coroutine* record = OXLEN_NEW(Coroutine, kMemScriptManager);
    record->enumerator = enumerator;
    // The record lies in native memory, where its raw enumerator pointer keeps nothing alive; the
    // handle is what stops the garbage collector from taking the enumerator.
    record->enumeratorHandle = ScriptingGCHandleNew(enumerator);
    record->method = method;
    record->moveNext = moveNext;
    record->current = current;
    record->behaviour = this;
    // The record becomes the new head before its first step runs, so script code in that step that
    // stops coroutines can already find it in the list.
    record->next = m_Coroutines;
    if (m_Coroutines != nullptr)
        m_Coroutines->previous = record;
    m_Coroutines = record;
    record->inList = true;

    Coroutine::Run(record);
    // Read before Release, which may destroy the record. A count of 1 is this function's own
    // reference, so the coroutine is over and the caller gets null; with 2 or more something else
    // still holds the record and the pointer stays usable.
    const int32_t count = record->referenceCount;
    Coroutine::Release(record);
    return count >= 2 ? record : nullptr;
}

void MonoBehaviour::UnlinkCoroutine(Coroutine& record)
{
    // A record that is already out has null links and would pass for the sole element: the code
    // below would set m_Coroutines to null and lose the rest of the list.
    if (!record.inList)
        return;
    if (record.previous != nullptr)
        record.previous->next = record.next;
    else
        m_Coroutines = record.next;
    if (record.next != nullptr)
        record.next->previous = record.previous;
    record.next = nullptr;
    record.previous = nullptr;
    record.inList = false;
}

Coroutine* MonoBehaviour::StartCoroutine(const char* name, ScriptingObject* argument)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
    {
        ErrorStringObject(
            Format("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name,
                   GetName())
                .c_str(),
            GetInstanceID());
        return nullptr;
    }
    ScriptingMethod method = FindMethod(name);
    if (method == nullptr)
    {
        ErrorStringObject(Format("Coroutine '%s' couldn't be started!", name).c_str(), GetInstanceID());
        return nullptr;
    }
    return CallMethodAndStartCoroutine(method, argument);
}

ScriptingObject* MonoBehaviour::StartCoroutineFromEnumerator(ScriptingObject* enumerator)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
    {
        ErrorStringObject(
            Format("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName())
                .c_str(),
            GetInstanceID());
        return nullptr;
    }
    return CreateCoroutineHandle(CreateCoroutine(enumerator, nullptr));
}

void MonoBehaviour::StopCoroutineNow(Coroutine& record)
{
    UnlinkCoroutine(record);
    record.behaviour = nullptr;
    // The awaited coroutine is not stopped. Its link back is cleared so that it cannot resume this
    // record when it ends, and Release comes last because it may destroy the record.
    if (Coroutine* awaited = record.awaited)
    {
        awaited->waiter = nullptr;
        record.awaited = nullptr;
        Coroutine::Release(&record);
    }
    else if (record.awaitedOperation != nullptr)
        Coroutine::Release(&record);
    else
        Coroutine::CancelWebRequestWait(&record, this);
}

void MonoBehaviour::StopCoroutine(ScriptingObject* enumerator)
{
    if (enumerator == nullptr)
        return;
    if (DelayedCallManager* delayedCalls = FindDelayedCalls())
        delayedCalls->CancelCalls(GetInstanceID(), &Coroutine::Continue, &RecordHasEnumerator, enumerator);
    for (Coroutine* record = m_Coroutines; record != nullptr; record = record->next)
        if (record->enumerator == enumerator)
        {
            // Only the first match is stopped. The loop must not go on from here, since unlinking
            // has cleared the record's next pointer and the record itself may be gone.
            StopCoroutineNow(*record);
            return;
        }
}

void MonoBehaviour::StopCoroutineRecord(Coroutine* record)
{
    if (record == nullptr)
        return;
    if (DelayedCallManager* delayedCalls = FindDelayedCalls())
        delayedCalls->CancelCalls(GetInstanceID(), &Coroutine::Continue, &IsRecord, record);
    StopCoroutineNow(*record);
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_Coroutines == nullptr)
        return;
    if (DelayedCallManager* delayedCalls = FindDelayedCalls())
        delayedCalls->CancelCalls(GetInstanceID(), &Coroutine::Continue, nullptr, nullptr);
    // Takes the head afresh in each round instead of following next, which UnlinkCoroutine clears.
    // The loop ends because each round removes the head.
    while (m_Coroutines != nullptr)
        StopCoroutineNow(*m_Coroutines);
}
