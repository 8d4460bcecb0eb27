#pragma once
#include "Platform/script_runtime/Metadata.h"

#include <cstdint>

// How Game Center results reach script code: by the name of a static method of GameCenterPlatform, invoked
// at once (from the completion handler that produced the result) or queued for the player loop, which
// hands one queued callback over per frame.
namespace game_center
{
// The value of a queued entry that means "invoke without argument".
constexpr int32_t kNoArgument = -1000;

// The script domain foreign threads are attached to; cached once.
void CacheScriptDomain();

// Invokes the static method of GameCenterPlatform by name (any parameter count). A thread other than the
// main thread that is not attached to the script runtime is attached for the call and detached after it;
// a script exception is logged and the layer goes on.
void InvokeGameCenterCallback(const char* name);
void InvokeGameCenterCallback(const char* name, int32_t value);
void InvokeGameCenterCallback(const char* name, ScriptingArray* array);
void InvokeGameCenterCallback(const char* name, ScriptingObject* object, int32_t index);
// The same with a record passed by value.
void InvokeGameCenterCallbackWithRecord(const char* name, void* record, int32_t index);

// Attaches the calling thread for a scope when it is neither the main thread nor attached already.
class ScopedScriptThread
{
public:
    ScopedScriptThread();
    ~ScopedScriptThread();
    ScopedScriptThread(const ScopedScriptThread&) = delete;
    ScopedScriptThread& operator=(const ScopedScriptThread&) = delete;

private:
    ScriptingThread* m_Attached = nullptr;
};

// Appends an entry; any thread. The name must outlive the entry (a literal).
void QueueGameCenterCallback(const char* name, int32_t value);
void QueueGameCenterCallback(const char* name);

// Delivers the oldest queued entry, if any, while the queue's recursive lock is held (a callback that
// queues another entry re-enters it). Main thread, once a frame.
void DispatchGameCenterCallback();

// The number of queued entries, and dropping them all (tests).
size_t QueuedGameCenterCallbackCount();
void ClearGameCenterCallbacks();

// Installs the player's script binding service (one social report handed over per frame), removed by the
// stop. Between the two, the player's quit waits for the GameKit queue's completion handlers.
void StartGameCenterCallbacks();
void StopGameCenterCallbacks();
} // namespace game_center
