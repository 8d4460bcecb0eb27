/*
 * Checks folder lookup from the environment and the user-dirs file, then the application's own
 * folders, and last the backup attribute on a file. Expected paths are built from HOME at run time
 * and assume that the XDG variables start out unset. Overrides are undone at the end of their
 * scope, so a later test does not resolve its folders under an earlier test's values.
 */
#include "Platform/Device/ApplicationFolders.h"
#include "Platform/Device/XdgFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
std::string Home()
{
    return std::getenv("HOME");
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable
{
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does.
    ScopedVariable(const char* name, const char* value) : m_Name(name)
    {
        const char* old = std::getenv(name);
        // Kept apart from the text, because a variable that was set but empty has to come back
        // empty, not unset.
        m_HadValue = old != nullptr;
        // The old text is copied before the change, since setenv and unsetenv may invalidate what
        // getenv returned.
        if (m_HadValue)
            m_Old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_HadValue)
            setenv(m_Name, m_Old.c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    const char* m_Name;
    bool m_HadValue;
    std::string m_Old;
};
} // namespace

TEST(DeviceFolders, XdgFoldersFollowTheVariablesAndTheUserDirsFile)
{
    EXPECT_EQ(XdgDocumentsFolder(), Home() + "/Documents");
    EXPECT_EQ(XdgDataHome(), Home() + "/.local/share");
    EXPECT_EQ(XdgCacheHome(), Home() + "/.cache");

    {
        ScopedVariable data("XDG_DATA_HOME", "/srv/data");
        ScopedVariable cache("XDG_CACHE_HOME", "relative/is/ignored");
        EXPECT_EQ(XdgDataHome(), "/srv/data");
        EXPECT_EQ(XdgCacheHome(), Home() + "/.cache");
    }

    const std::string config = Home() + "/alternate-config";
    std::filesystem::create_directories(config);
    // In force until the test ends, so each case below is read from this folder.
    ScopedVariable configHome("XDG_CONFIG_HOME", config.c_str());
    struct Case
    {
        const char* line;
        std::string expected;
    };
    // Leading blanks are accepted and $HOME is expanded, alone or before a path. A relative value,
    // a commented line and another folder's key each lead back to ~/Documents.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"", Home() + "/Papers"},
        {"  XDG_DOCUMENTS_DIR=\"/mnt/docs\"", "/mnt/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", Home()},
        {"XDG_DOCUMENTS_DIR=\"relative\"", Home() + "/Documents"},
        {"# XDG_DOCUMENTS_DIR=\"/commented\"", Home() + "/Documents"},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"", Home() + "/Documents"},
    };
    for (const Case& c : cases)
    {
        // Opening the file truncates it, so a case sees only its own line. The differing answers
        // also show that the file is read again on each call.
        std::ofstream(config + "/user-dirs.dirs") << "# written by a test\n" << c.line << "\n";
        EXPECT_EQ(XdgDocumentsFolder(), c.expected) << c.line;
    }
}

TEST(DeviceFolders, ApplicationFoldersLieInsideTheUsersFolders)
{
    const std::string documents = GetDocumentsFolder();
    EXPECT_EQ(documents, Home() + "/Documents/Morrowcart");
    EXPECT_EQ(std::string(GetLibraryFolder()), Home() + "/.local/share/Morrowcart");
    EXPECT_EQ(std::string(GetCachesFolder()), Home() + "/.cache/Morrowcart");
    for (const char* folder : {GetDocumentsFolder(), GetLibraryFolder(), GetCachesFolder()})
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    // Kept: the same text comes back.
    EXPECT_EQ(GetDocumentsFolder(), GetDocumentsFolder());

    // readlink adds no terminator; the zeroed array and the spare byte supply it.
    char executable[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof(executable) - 1), 0);
    EXPECT_EQ(std::string(GetApplicationFolder()), std::filesystem::path(executable).parent_path().string());
}

TEST(DeviceFolders, BackupExclusionIsAUserAttribute)
{
    const std::string file = Home() + "/excluded";
    std::ofstream(file) << "x";
    if (!SetFileExcludedFromBackup(file.c_str(), true))
    {
        // Only a file system without user attributes may skip the test; another error is a
        // failure. The two codes are equal on Linux, but POSIX lets them differ.
        ASSERT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << errno;
        GTEST_SKIP() << "no user extended attributes on this file system";
    }
    unsigned char value = 0;
    // getxattr returns the value's length, so the attribute must be exactly one byte, holding the
    // number 1 and not the digit character.
    ASSERT_EQ(getxattr(file.c_str(), "user.com.apple.MobileBackup", &value, 1), 1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(SetFileExcludedFromBackup(file.c_str(), false));
    // The attribute is already gone, so removing it again reports false: the result tells whether
    // the call changed the file, not whether the file ends up included.
    EXPECT_FALSE(SetFileExcludedFromBackup(file.c_str(), false));
    EXPECT_FALSE(SetFileExcludedFromBackup((Home() + "/missing").c_str(), true));
    EXPECT_FALSE(SetFileExcludedFromBackup(nullptr, true));
}
