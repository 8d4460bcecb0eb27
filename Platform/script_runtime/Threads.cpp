/*
 * Keeps the calling thread's record in a thread-local pointer and notes in it whether attaching
 * was what registered the thread with the collector, so that detaching undoes only a registration
 * made here.
 */
#include "Platform/script_runtime/Threads.h"

#include "Platform/script_runtime/GarbageCollector.h"

#include <pthread.h>

namespace script_runtime
{
namespace
{
thread_local ScriptingThread* t_CurrentThread = nullptr;
} // namespace

ScriptingThread* CurrentThread()
{
    return t_CurrentThread;
}

ScriptingThread* AttachCurrentThread()
{
    if (t_CurrentThread != nullptr)
        return t_CurrentThread;
    auto* thread = new ScriptingThread;
    thread->threadId = static_cast<unsigned long>(pthread_self());
    if (!GC_thread_is_registered())
    {
        GC_stack_base stackBase;
        if (GC_get_stack_base(&stackBase) == GC_SUCCESS && GC_register_my_thread(&stackBase) == GC_SUCCESS)
            thread->registeredWithCollector = true;
    }
    t_CurrentThread = thread;
    return thread;
}

void DetachThread(ScriptingThread* thread)
{
    // Both the collector call and the thread-local pointer below concern the calling thread, so
    // another thread's record is left alone.
    if (thread == nullptr || thread != t_CurrentThread)
        return;
    if (thread->registeredWithCollector)
        GC_unregister_my_thread();
    t_CurrentThread = nullptr;
    delete thread;
}
} // namespace script_runtime
