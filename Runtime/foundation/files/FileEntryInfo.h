#pragma once
#include "Runtime/foundation/files/FilePathLimits.h"
#include "Runtime/foundation/files/FileTimestamp.h"

// One entry found by a handler's enumeration.
struct FileEntryInfo
{
    char path[kFilePathBufferSize] = {};
    FileTimestamp lastModified;
    bool isFolder = false;
    bool isSymbolicLink = false;
    bool isHidden = false;
};

// Filter bits of an enumeration: a record of a set kind is left out (and a left-out folder is not entered).
enum FileEnumerationFilter : uint32_t
{
    kSkipHiddenFiles = 2,
    kSkipHiddenFolders = 4,
    kSkipOtherFiles = 8,
    kSkipOtherFolders = 16,
    kSkipDotNames = 32,
};
