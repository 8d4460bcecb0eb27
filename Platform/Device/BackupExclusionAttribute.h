#pragma once

// Marks a file as excluded from device backups with a user extended attribute, or removes the mark.
// False when the attribute cannot be set or removed (also where the file system has no user attributes).
bool SetBackupExclusionAttribute(const char* path, bool exclude);
