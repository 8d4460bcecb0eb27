#pragma once
#include "Runtime/Mono/ScriptingApi.h"

#include <cstdint>

class AsyncOperation;
class MonoBehaviour;
class Object;

// A running script coroutine: the enumerator the engine steps and what resumes it. Counted: 1 at creation,
// one more for every delayed call, completion callback or waiting coroutine that will resume it; a managed
// OxlenEngine.Coroutine handle keeps the record (not the coroutine) until the handle is finalised.
struct Coroutine
{
    Coroutine* next = nullptr;
    Coroutine* previous = nullptr;
    bool inList = false;
    ScriptingObject* enumerator = nullptr;
    ScriptingGCHandle enumeratorHandle = 0;
    // The method that made it; null when started from an enumerator.
    ScriptingMethod method = nullptr;
    ScriptingMethod moveNext = nullptr;
    ScriptingMethod current = nullptr;
    // Null once stopped.
    MonoBehaviour* behaviour = nullptr;
    int32_t referenceCount = 1;
    bool heldByHandle = false;
    bool done = false;
    Coroutine* waiter = nullptr;
    Coroutine* awaited = nullptr;
    AsyncOperation* awaitedOperation = nullptr;
    bool waitsForWebRequest = false;

    // The callback of every resumption: runs the record when it still belongs to the behaviour.
    static void Continue(Object* behaviour, void* record);
    // The resumption once an awaited web request is done.
    static void ContinueAfterWebRequest(Object* behaviour, void* record);
    // Ends a pending wait for a web request of a stopped record, given the behaviour it ran on; the wait's
    // hold on the record goes, which may free it.
    static void CancelWebRequestWait(Coroutine* record, Object* behaviour);
    // The clean-up of every resumption.
    static void Release(void* record);
    // One step: MoveNext, then what Current asks for.
    static void Run(Coroutine* record);
    static void ProcessYield(Coroutine* record, ScriptingObject* value);
    // The managed handle's finaliser: gives up the handle's hold.
    static void ReleaseFromManaged(Coroutine* record);
};

// A managed OxlenEngine.Coroutine handle of the record (null for null).
ScriptingObject* CreateCoroutineHandle(Coroutine* record);
