#include "Platform/Device/ApplicationFolders.h"

#include "Platform/Device/BackupExclusionAttribute.h"
#include "Platform/Device/CachedText.h"
#include "Platform/Device/SystemFacts.h"
#include "Platform/Device/XdgFolders.h"

#include <string>
#include <sys/stat.h>

namespace
{
// The application's own folder inside each of the user's folders, as a device gives each app its own.
constexpr const char* kApplicationFolderName = "Morrowcart";

bool IsFolder(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes the folder and its missing parents, private to the user as the XDG conventions ask.
bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
    return IsFolder(path);
}

// The application's folder inside the base folder; empty when there is no base or it cannot be made.
std::string ApplicationFolderInside(const std::string& base)
{
    if (base.empty())
        return std::string();
    const std::string folder = base + "/" + kApplicationFolderName;
    return MakeFolders(folder) ? folder : std::string();
}
} // namespace

const char* GetApplicationFolder()
{
    static CachedText folder;
    return folder.Get([] { return ExecutableFolder(); });
}

const char* GetDocumentsFolder()
{
    static CachedText folder;
    return folder.Get([] { return ApplicationFolderInside(XdgDocumentsFolder()); });
}

const char* GetLibraryFolder()
{
    static CachedText folder;
    return folder.Get([] { return ApplicationFolderInside(XdgDataHome()); });
}

const char* GetCachesFolder()
{
    static CachedText folder;
    return folder.Get([] { return ApplicationFolderInside(XdgCacheHome()); });
}

bool SetFileExcludedFromBackup(const char* path, bool exclude)
{
    return SetBackupExclusionAttribute(path, exclude);
}
