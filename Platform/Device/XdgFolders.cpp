/*
 * Finds the user's home, documents, data and cache folders. The environment comes first, then
 * defaults below the home folder; the documents folder is instead looked up in user-dirs.dirs
 * inside the configuration folder. An empty text means that no folder could be worked out, and
 * nothing here creates folders or checks that they exist.
 */
#include "Platform/Device/XdgFolders.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace
{
// The variable's value when it is an absolute path; relative values are ignored as the convention says.
std::string AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return std::string();
    return value;
}

// The home folder is needed only for the fallback, so an absolute path in the variable works even
// without one.
std::string BaseFolder(const char* variable, const char* fallbackBelowHome)
{
    std::string folder = AbsoluteFromEnvironment(variable);
    if (!folder.empty())
        return folder;
    const std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    return home + "/" + fallbackBelowHome;
}

// Reads NAME="$HOME/sub" or NAME="/absolute" from a user-dirs.dirs file; empty when absent or malformed.
std::string UserDirectoryEntry(const std::string& file, const std::string& name, const std::string& home)
{
    std::ifstream stream(file);
    std::string line;
    // The equals sign and quote belong to the key, so longer names with the same beginning and
    // unquoted values do not match.
    const std::string key = name + "=\"";
    while (std::getline(stream, line))
    {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        const size_t valueStart = start + key.size();
        const size_t valueEnd = line.find('"', valueStart);
        // The first line with the key decides: if its value is unusable the answer is empty, and
        // later lines are not tried.
        if (valueEnd == std::string::npos)
            return std::string();
        const std::string value = line.substr(valueStart, valueEnd - valueStart);
        if (value == "$HOME")
            return home;
        // Dropping five characters keeps the slash: "$HOME/Docs" with home "/home/u" gives
        // "/home/u/Docs".
        if (value.compare(0, 6, "$HOME/") == 0)
            return home + value.substr(5);
        if (!value.empty() && value[0] == '/')
            return value;
        return std::string();
    }
    return std::string();
}
} // namespace

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset and leads to the user database.
    if (home != nullptr && home[0] != '\0')
        return home;
    passwd record;
    passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r can return 0 with no entry found, hence the check of found. The folder text lies
    // in the local buffer, and the returned string copies it before the buffer goes.
    if (getpwuid_r(getuid(), &record, buffer, sizeof(buffer), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return std::string();
}

std::string XdgDocumentsFolder()
{
    const std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    const std::string configHome = BaseFolder("XDG_CONFIG_HOME", ".config");
    const std::string configured =
        UserDirectoryEntry(configHome + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR", home);
    // A missing file, a missing entry and a malformed one all end in the default folder.
    return configured.empty() ? home + "/Documents" : configured;
}

std::string XdgDataHome()
{
    return BaseFolder("XDG_DATA_HOME", ".local/share");
}

std::string XdgCacheHome()
{
    return BaseFolder("XDG_CACHE_HOME", ".cache");
}
