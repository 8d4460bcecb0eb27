#pragma once
#include <cstdint>

// Why the last file operation on an entry failed. Only these values are produced.
enum FileSystemError : int32_t
{
    kFileSystemNoError = 0,
    kFileSystemNotFound = 1,
    kFileSystemAccessDenied = 9,
    kFileSystemDifferentVolume = 10,
    kFileSystemUnknownError = 14,
};
