/*
 * Makes folders together with their missing parents, finds the documents folder, and steps over
 * prefixes in path text. Folder making settles the parent first, by calling itself on a shorter
 * path, and then makes only the last part. Nothing is kept between calls.
 */
#include "Runtime/foundation/files/FolderHelpers.h"

#include "Platform/Device/ApplicationFolders.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"

#include <cstring>
#include <string_view>

bool EnsureFolderExists(const EngineString& path)
{
    if (path.empty() || FolderExists(path))
        return true;

    // A path without a parent lies in the current folder, which exists.
    const EngineString parent = ParentPath(path);
    if (!parent.empty() && !FolderExists(parent))
    {
        // Each step works on a shorter path, so this always ends.
        if (!EnsureFolderExists(path.substr(0, path.rfind('/'))))
            return false;
        // For "a/b/" the nested call works on "a/b", the same folder, so it may already be there
        // by now.
        if (FolderExists(path))
            return true;
        if (!FolderExists(parent))
            return false;
    }
    if (FileExists(path))
        return false;
    return MakeFolder(path);
}

EngineString GetPersistentDataPath()
{
    const char* documents = GetDocumentsFolder();
    if (documents == nullptr || documents[0] == '\0')
        return EngineString();
    EngineString path = JoinPath(documents, "");
    if (!EnsureFolderExists(path))
        return EngineString();
    return path;
}

const char* SkipPathPrefix(const char* path, const char* prefix, size_t prefixLength, bool anchored)
{
    const char* position = path;
    const std::string_view wanted(prefix, prefixLength);
    if (anchored)
    {
        if (std::string_view(path).substr(0, prefixLength) == wanted)
            position = path + prefixLength;
    }
    else
    {
        const size_t found = std::string_view(path).find(wanted);
        if (found != std::string_view::npos)
            position = path + found + prefixLength;
    }
    // Slashes are skipped even when the prefix was not found: "/a" gives "a". For "Data//x" with
    // the prefix "Data" the result is "x".
    while (*position == '/')
        ++position;
    return position;
}
