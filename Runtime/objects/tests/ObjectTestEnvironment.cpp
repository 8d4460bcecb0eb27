#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <gtest/gtest.h>

namespace
{
// The engine's start-up makes the process's main thread known and gives it its temporary stack before
// any object exists; the tests do the same once for the whole run.
class MainThreadEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Thread::SetMainThread();
        GetMemoryManager().AttachThread(0);
    }
};

[[maybe_unused]] ::testing::Environment* const g_MainThread =
    ::testing::AddGlobalTestEnvironment(new MainThreadEnvironment);
} // namespace
