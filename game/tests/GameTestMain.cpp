// The collector is initialised first, as in every program that uses the script runtime; the main thread
// is made known to the engine and gets its temporary stack, as the engine's start-up does.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    GC_INIT();
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
