#pragma once
#include "Platform/script_runtime/Metadata.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstdint>

namespace script_runtime
{
// A thread the runtime starts for script code: it attaches to the runtime, runs one method without
// parameters (static, or on its target) and detaches. An exception that escapes the method ends the
// thread: the thread raises the domain's UnhandledException event with it (terminating) before it ends, and
// the rest of the process goes on.
class ScriptThread
{
public:
    ScriptThread() = default;
    ~ScriptThread();
    ScriptThread(const ScriptThread&) = delete;
    ScriptThread& operator=(const ScriptThread&) = delete;

    // False, and nothing started, for a missing method, an instance method without target, a method
    // with parameters, or while a thread of this object runs.
    bool Start(ScriptingMethodInfo* method, ScriptingObject* target);
    // Waits for the thread to end.
    void Join();

private:
    static void* Entry(void* self);

    Thread m_Thread;
    ScriptingMethodInfo* m_Method = nullptr;
    // Keeps the target alive while the thread runs.
    uint32_t m_TargetHandle = 0;
    bool m_Started = false;
};
} // namespace script_runtime
