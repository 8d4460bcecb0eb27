#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The device answers are kept for the life of the process, so the whole run shares one temporary
// home folder (the XDG variables cleared) and one configured model.
class DeviceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_FALSE(m_Home.Path().empty());
        setenv("HOME", m_Home.Path().c_str(), 1);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            unsetenv(variable);
        setenv("OXLEN_DEVICE_MODEL", "iPhone9,1", 1);
    }

private:
    TemporaryFolder m_Home;
};

[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);
} // namespace
