#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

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
        std::string pattern = (fs::temp_directory_path() / "oxlen-shell-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Folder = pattern;
        setenv("XDG_CONFIG_HOME", m_Folder.c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }

private:
    fs::path m_Folder;
};

::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
} // namespace
