/*
 * Adapts the local handler to the application's folders on the device and to marking files as
 * excluded from backup; other operations are inherited.
 */
#include "Runtime/foundation/files/LocalFileSystemiPhone.h"

#include "Platform/Device/ApplicationFolders.h"
#include "Runtime/foundation/files/FilePathEntry.h"

namespace
{
constexpr uint32_t kExcludedFromBackupBits = 0x9;

EngineString TextOrEmpty(const char* text)
{
    return EngineString(text != nullptr ? text : "");
}
} // namespace

bool LocalFileSystemiPhone::SetFlags(const FilePathEntry& entry, uint32_t mask, uint32_t value)
{
    // A mask of 0x2 selects neither bit of 0x9, so the file is left alone and the answer is true.
    if ((mask & kExcludedFromBackupBits) == 0)
        return true;
    return SetFileExcludedFromBackup(entry.Path(), (value & kExcludedFromBackupBits) != 0);
}

EngineString LocalFileSystemiPhone::ApplicationFolder()
{
    return TextOrEmpty(GetApplicationFolder());
}

EngineString LocalFileSystemiPhone::ApplicationContentsFolder()
{
    return ApplicationFolder();
}

EngineString LocalFileSystemiPhone::CachesFolder()
{
    return TextOrEmpty(GetCachesFolder());
}
