#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// The file tests never touch the real home folder: HOME points at a temporary folder for the whole run
// and the XDG variables are cleared so that the user's folders follow it.
class TemporaryHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Home = std::make_unique<TemporaryFolder>();
        setenv("HOME", m_Home->Path().c_str(), 1);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            unsetenv(variable);
    }
    void TearDown() override { m_Home.reset(); }

private:
    std::unique_ptr<TemporaryFolder> m_Home;
};

[[maybe_unused]] ::testing::Environment* const g_TemporaryHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);
} // namespace
