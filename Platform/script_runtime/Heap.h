#pragma once
#include "Platform/script_runtime/Metadata.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Managed memory on the collector's heap, strong handles and finalisers.
namespace script_runtime
{
// A zeroed instance with its header set (the class's placement sets the virtual table pointer; no
// constructor runs). Null when the collector has no memory. Registers the class's finaliser.
ScriptingObject* AllocateObject(ScriptingClass* scriptClass);
// A string of `length` UTF-16 units, copied from `units` (zeroed when null).
ScriptingString* AllocateString(const char16_t* units, int32_t length);
// A one-dimensional array of zeroed elements.
ScriptingArray* AllocateArray(ScriptingClass* elementClass, uint64_t length);
// A boxed copy of the value (header, then the value's bytes).
ScriptingObject* Box(ScriptingClass* valueClass, const void* value);

// Strong handles: a handle keeps its target alive until freed. Handle 0 means none.
uint32_t NewHandle(ScriptingObject* target);
void FreeHandle(uint32_t handle);

// The handle table (null until the first handle is made) and its size; read through GetHandleTarget.
extern std::atomic<ScriptingObject**> g_HandleTable;
constexpr uint32_t kMaximumHandles = 1u << 24;

// The target of a handle; null for a freed handle or handle 0. One indexed load, no lock.
inline ScriptingObject* GetHandleTarget(uint32_t handle)
{
    ScriptingObject** table = g_HandleTable.load(std::memory_order_acquire);
    return table != nullptr ? table[handle & (kMaximumHandles - 1)] : nullptr;
}
// Handles in use (for tests and statistics).
uint32_t CountLiveHandles();

// A full collection. Finalisers of unreachable objects are queued, not run.
void CollectGarbage();
// Runs the queued finalisers on the calling thread (the engine calls it on the main thread once a frame
// and after a collection). Returns how many ran.
int32_t RunPendingFinalizers();
// Called by the shut-down after its last drain: finalisers of objects made so far never run.
void EndFinalizerGeneration();

// Called with an exception no script code caught (a finaliser's, an unhandled-exception event's): the
// engine's hook, installed with ServiceSlot<UnhandledExceptionHook> by the script runtime integration's start
// and removed by its stop; without one the exception is dropped.
using UnhandledExceptionHook = void(ScriptingObject* exception);
void ReportUnhandledException(ScriptingObject* exception);
} // namespace script_runtime
