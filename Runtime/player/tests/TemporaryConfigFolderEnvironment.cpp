// Every player test runs with the user defaults in a temporary config folder, so that preferences set by a
// test never reach the user's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
class TemporaryConfigFolder : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "oxlen-player-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Folder = pattern;
        setenv("XDG_CONFIG_HOME", m_Folder.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

private:
    std::filesystem::path m_Folder;
};

const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new TemporaryConfigFolder);
} // namespace
