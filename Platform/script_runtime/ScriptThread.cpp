/*
 * Runs one script method on a native thread of its own: Start stores the method and a handle to
 * its target, Entry attaches, invokes and detaches on the new thread, and Join waits and clears
 * the state for another Start.
 */
#include "Platform/script_runtime/ScriptThread.h"

#include "Platform/script_runtime/AppDomain.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Threads.h"

namespace script_runtime
{
ScriptThread::~ScriptThread()
{
    Join();
}

bool ScriptThread::Start(ScriptingMethodInfo* method, ScriptingObject* target)
{
    if (m_Started || method == nullptr || method->GetParameterCount() != 0 ||
        (!method->IsStatic() && target == nullptr))
        return false;
    m_Method = method;
    m_TargetHandle = method->IsStatic() ? 0 : NewHandle(target);
    // Stays true after the method has ended, until Join clears it, so a second Start needs a Join
    // first.
    m_Started = true;
    m_Thread.SetName("ScriptThread");
    m_Thread.Run(&ScriptThread::Entry, this);
    return true;
}

void ScriptThread::Join()
{
    if (!m_Started)
        return;
    m_Thread.Join(false);
    // Freed only after the join, because Entry reads the target through this handle.
    FreeHandle(m_TargetHandle);
    m_TargetHandle = 0;
    m_Started = false;
}

void* ScriptThread::Entry(void* self)
{
    auto* thread = static_cast<ScriptThread*>(self);
    ScriptingThread* attached = AttachCurrentThread();
    ScriptingObject* exception = nullptr;
    Invoke(thread->m_Method, GetHandleTarget(thread->m_TargetHandle), nullptr, &exception);
    if (exception != nullptr)
        RaiseUnhandledExceptionEvent(exception, true);
    DetachThread(attached);
    return nullptr;
}
} // namespace script_runtime
