/*
 * Calls static methods of one script class by name, either at once on the calling thread or later
 * from a queue. Immediate calls go through InvokeNamed, which attaches a foreign thread for the
 * duration; queued entries wait under the queue's lock until the script binding service has
 * DispatchGameCenterCallback deliver the oldest. The start installs that service and makes the
 * player's quit wait for GameKit's handlers, and the stop undoes both.
 */
#include "artifacts/generated/common/runtime/GameCenterCallbacks.h"

#include "Platform/GameKit/GameServiceRequest.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/player/services/ScriptBindingServices.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace game_center
{
namespace
{
struct QueuedCallback
{
    const char* name;
    int32_t value;
};

struct CallbackQueue
{
    std::recursive_mutex mutex;
    std::deque<QueuedCallback> entries;
};

CallbackQueue& GetCallbackQueue()
{
    static CallbackQueue queue;
    return queue;
}

std::atomic<ScriptingDomain*> g_Domain{nullptr};

template <typename AddArguments> void InvokeNamed(const char* name, AddArguments addArguments)
{
    // Attached before the class and method lookups, which already use the script runtime. A
    // missing class or method ends the call silently.
    ScopedScriptThread attachment;
    ScriptingClass* platform = GetScriptingManager().GetCommonClasses().gameCenterPlatform;
    if (platform == nullptr)
        return;
    ScriptingInvocation invocation(platform, name);
    if (invocation.method == nullptr)
        return;
    addArguments(invocation.Arguments());
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

class SocialReportHandOver final : public ScriptBindingServices
{
public:
    void HandOverSocialReport() override { DispatchGameCenterCallback(); }
};

SocialReportHandOver g_HandOver;
} // namespace

void CacheScriptDomain()
{
    // The exchange fills a null slot and nothing else, so the first domain stored stays and later
    // calls change nothing.
    ScriptingDomain* expected = nullptr;
    g_Domain.compare_exchange_strong(expected, ScriptingGetDomain());
}

ScopedScriptThread::ScopedScriptThread()
{
    // A nested scope finds the thread attached and leaves m_Attached null, so its destructor
    // detaches nothing and the outer scope keeps the attachment.
    if (Thread::CurrentThreadIsMainThread() || ScriptingThreadCurrent() != nullptr)
        return;
    // Without a cached domain the runtime is asked for its current one.
    ScriptingDomain* domain = g_Domain.load();
    m_Attached = ScriptingThreadAttach(domain != nullptr ? domain : ScriptingGetDomain());
}

ScopedScriptThread::~ScopedScriptThread()
{
    if (m_Attached != nullptr)
        ScriptingThreadDetach(m_Attached);
}

void InvokeGameCenterCallback(const char* name)
{
    InvokeNamed(name, [](ScriptingArguments&) {});
}

void InvokeGameCenterCallback(const char* name, int32_t value)
{
    InvokeNamed(name, [value](ScriptingArguments& arguments) { arguments.AddInt(value); });
}

void InvokeGameCenterCallback(const char* name, ScriptingArray* array)
{
    InvokeNamed(name, [array](ScriptingArguments& arguments) { arguments.AddArray(array); });
}

void InvokeGameCenterCallback(const char* name, ScriptingObject* object, int32_t index)
{
    InvokeNamed(name,
                [object, index](ScriptingArguments& arguments)
                {
                    arguments.AddObject(object);
                    arguments.AddInt(index);
                });
}

void InvokeGameCenterCallbackWithRecord(const char* name, void* record, int32_t index)
{
    InvokeNamed(name,
                [record, index](ScriptingArguments& arguments)
                {
                    arguments.AddStruct(record);
                    arguments.AddInt(index);
                });
}

void QueueGameCenterCallback(const char* name, int32_t value)
{
    CallbackQueue& queue = GetCallbackQueue();
    std::lock_guard lock(queue.mutex);
    queue.entries.push_back({name, value});
}

void QueueGameCenterCallback(const char* name)
{
    QueueGameCenterCallback(name, kNoArgument);
}

void DispatchGameCenterCallback()
{
    CallbackQueue& queue = GetCallbackQueue();
    std::lock_guard lock(queue.mutex);
    if (queue.entries.empty())
        return;
    const QueuedCallback oldest = queue.entries.front();
    if (oldest.name != nullptr)
    {
        // The marker shares the value's range, so -1000 cannot be delivered as an argument: an
        // entry with 1 calls the method with 1, an entry with -1000 calls it with none.
        if (oldest.value == kNoArgument)
            InvokeGameCenterCallback(oldest.name);
        else
            InvokeGameCenterCallback(oldest.name, oldest.value);
    }
    // Removed after the call, so QueuedGameCenterCallbackCount still counts the entry while its
    // script method runs.
    queue.entries.pop_front();
}

size_t QueuedGameCenterCallbackCount()
{
    CallbackQueue& queue = GetCallbackQueue();
    std::lock_guard lock(queue.mutex);
    return queue.entries.size();
}

void ClearGameCenterCallbacks()
{
    CallbackQueue& queue = GetCallbackQueue();
    std::lock_guard lock(queue.mutex);
    queue.entries.clear();
}

void StartGameCenterCallbacks()
{
    ServiceSlot<ScriptBindingServices>::Install(&g_HandOver);
    // GameKit's completion handlers call into the script runtime from the GameKit queue's thread. The
    // player's quit runs them out before its clean-up destroys the objects and stops the script runtime,
    // which this stop follows: a handler still running then would call into a runtime being freed.
    GetGlobalCallbacks().Register(kPlayerQuitCallbacks, &WaitForGameKitQueue);
}

void StopGameCenterCallbacks()
{
    // The quit hook goes first, then handlers still running are waited for while the service is in
    // place, and the service is removed last.
    GetGlobalCallbacks().Unregister(kPlayerQuitCallbacks, &WaitForGameKitQueue);
    WaitForGameKitQueue();
    ServiceSlot<ScriptBindingServices>::Install(nullptr);
}
} // namespace game_center
