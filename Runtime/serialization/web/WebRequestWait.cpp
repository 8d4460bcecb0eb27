#include "Runtime/serialization/web/WebRequestWait.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/serialization/web/WWW.h"

namespace
{
struct WebRequestWaitRecord
{
    WWW* request;
    WebRequestResumeCallback resume;
    Object* behaviour;
    void* coroutine;
    WebRequestWaitCleanup cleanup;
};

constexpr uint32_t kWebRequestWaitMode = kDelayedCallAfterUpdate | kDelayedCallNextFrame;

int32_t InstanceIDOf(const Object* behaviour)
{
    return behaviour != nullptr ? behaviour->GetInstanceID() : 0;
}

bool IsSameRecord(void* userData, void* record)
{
    return userData == record;
}

bool IsWaitOfCoroutine(void* userData, void* coroutine)
{
    return static_cast<WebRequestWaitRecord*>(userData)->coroutine == coroutine;
}

void StepWebRequestWait(Object*, void* userData)
{
    WebRequestWaitRecord* record = static_cast<WebRequestWaitRecord*>(userData);
    if (record->request != nullptr && !record->request->IsDone())
        return;
    record->resume(record->behaviour, record->coroutine);
    GetDelayedCallManager().CancelCalls(InstanceIDOf(record->behaviour), &StepWebRequestWait, &IsSameRecord,
                                        record);
}

void CleanupWebRequestWait(void* userData)
{
    WebRequestWaitRecord* record = static_cast<WebRequestWaitRecord*>(userData);
    if (record->request != nullptr)
        record->request->Release();
    if (record->coroutine != nullptr && record->cleanup != nullptr)
        record->cleanup(record->coroutine);
    OXLEN_DELETE(record, kMemWebRequest);
}
} // namespace

void WaitForWebRequest(WWW* request, WebRequestResumeCallback resume, Object* behaviour, void* coroutine,
                       WebRequestWaitCleanup cleanup)
{
    WebRequestWaitRecord* record =
        OXLEN_NEW(WebRequestWaitRecord, kMemWebRequest,
                  WebRequestWaitRecord{request, resume, behaviour, coroutine, cleanup});
    if (request != nullptr)
        request->Retain();
    GetDelayedCallManager().ScheduleCall(&StepWebRequestWait, InstanceIDOf(behaviour), record,
                                         &CleanupWebRequestWait, kWebRequestWaitMode, 0.0f, -1.0f);
}

void CancelWebRequestWait(Object* behaviour, void* coroutine)
{
    GetDelayedCallManager().CancelCalls(InstanceIDOf(behaviour), &StepWebRequestWait, &IsWaitOfCoroutine,
                                        coroutine);
}
