/*
 * Starts and stops the foundation in mirrored order, so that the callbacks run only while the file
 * system exists.
 */
#include "Runtime/foundation/startup/FoundationStartup.h"

#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/foundation/threads/Thread.h"

void StartFoundation()
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(MemoryManager::kMainThreadStackSize);
    CreateFileSystem();
    RunStartupCallbacks();
}

void StopFoundation()
{
    RunShutdownCallbacks();
    DestroyFileSystem();
    // Last, because the clean-up callbacks above still free memory.
    GetMemoryManager().DetachThread();
}
