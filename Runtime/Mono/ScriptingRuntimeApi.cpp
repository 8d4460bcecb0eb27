/*
 * Forwards domain, thread, handle, collection and liveness calls to script_runtime, so that engine
 * code depends on the scripting API alone.
 */
#include "Runtime/Mono/ScriptingApi.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Threads.h"

ScriptingDomain* ScriptingGetDomain()
{
    return script_runtime::GetDomain();
}

ScriptingImage* ScriptingGetCorlib()
{
    return script_runtime::GetCoreLibrary();
}

ScriptingThread* ScriptingThreadCurrent()
{
    return script_runtime::CurrentThread();
}

// The domain argument is ignored; the calling thread is the one attached.
ScriptingThread* ScriptingThreadAttach(ScriptingDomain*)
{
    return script_runtime::AttachCurrentThread();
}

void ScriptingThreadDetach(ScriptingThread* thread)
{
    script_runtime::DetachThread(thread);
}

// The handle must be given back through ScriptingGCHandleFree, as nothing here tracks it.
ScriptingGCHandle ScriptingGCHandleNew(ScriptingObject* object)
{
    return script_runtime::NewHandle(object);
}

void ScriptingGCHandleFree(ScriptingGCHandle handle)
{
    script_runtime::FreeHandle(handle);
}

void ScriptingCollectGarbage()
{
    // The collection comes first, so finalizers it makes pending run within the same call. Their
    // count is dropped here; ScriptingRunPendingFinalizers returns it.
    script_runtime::CollectGarbage();
    script_runtime::RunPendingFinalizers();
}

int32_t ScriptingRunPendingFinalizers()
{
    return script_runtime::RunPendingFinalizers();
}

// Opens a liveness pass. The state returned is handed to the two marking functions below, in
// whatever combination the caller needs, and finally to ScriptingLivenessEnd, after which it must
// not be used again.
ScriptingLivenessState* ScriptingLivenessBegin(ScriptingClass* filterClass, int32_t maxCount,
                                               script_runtime::LivenessCallback callback, void* userData,
                                               script_runtime::WorldCallback onWorldStopped,
                                               script_runtime::WorldCallback onWorldStarted)
{
    return script_runtime::BeginLiveness(filterClass, maxCount, callback, userData, onWorldStopped,
                                         onWorldStarted);
}

void ScriptingLivenessFromRoot(ScriptingObject* root, ScriptingLivenessState* state)
{
    script_runtime::MarkFromRoot(root, state);
}

void ScriptingLivenessFromStatics(ScriptingLivenessState* state)
{
    script_runtime::MarkFromStatics(state);
}

void ScriptingLivenessEnd(ScriptingLivenessState* state)
{
    script_runtime::EndLiveness(state);
}
