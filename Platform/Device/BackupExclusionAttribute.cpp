#include "Platform/Device/BackupExclusionAttribute.h"

#include <sys/xattr.h>

namespace
{
// The device's attribute name in the user namespace, the one unprivileged programs may write.
constexpr const char* kBackupExclusionAttribute = "user.com.apple.MobileBackup";
} // namespace

bool SetBackupExclusionAttribute(const char* path, bool exclude)
{
    if (path == nullptr)
        return false;
    if (exclude)
    {
        const unsigned char one = 1;
        return setxattr(path, kBackupExclusionAttribute, &one, sizeof(one), 0) == 0;
    }
    return removexattr(path, kBackupExclusionAttribute) == 0;
}
