#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// The main thread as the engine knows it, and the user defaults the player writes when pausing kept in a
// temporary config folder.
class ShellEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Thread::SetMainThread();
        GetMemoryManager().AttachThread(0);
        m_Folder = std::make_unique<TemporaryFolder>();
        setenv("XDG_CONFIG_HOME", m_Folder->Path().c_str(), 1);
    }
    void TearDown() override { m_Folder.reset(); }

private:
    std::unique_ptr<TemporaryFolder> m_Folder;
};

::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
} // namespace
