#pragma once
#include <cstddef>
#include <string>

// How a stored file (the user defaults, the game's save file) lives on disk: read whole, replaced in one
// step, set aside when damaged. Nothing here blocks on a path that is not a regular file, and nothing
// replaces or removes a file that may still hold someone's data.

// The path with its symbolic links followed to the file they name, which need not exist yet, so that the
// store reads and replaces the link's target and the link stays. False, with the reason, for a loop.
bool FollowSymbolicLinks(const std::string& path, std::string& target, std::string& error);

// Stored files (preferences, saves) are small; a file larger than this is not one and is not read.
inline constexpr size_t kStoredFileSizeLimit = 16 * 1024 * 1024;

enum class StoredFileRead
{
    kRead,
    kMissing,    // no such file (or a part of its folder path is not a folder)
    kTooLarge,   // a regular file, but larger than a stored file can be
    kUnreadable, // could not be opened or read now, or is not a regular file; error tells why
};
StoredFileRead ReadStoredFile(const std::string& path, std::string& contents, std::string& error);

// Renames the file to the first free name of "<path>.corrupt", "<path>.corrupt.1", "<path>.corrupt.2",
// ..., never replacing an earlier copy; keptAs answers the name. False, with the reason, when it could not.
bool SetFileAside(const std::string& path, std::string& keptAs, std::string& error);

// Replaces the file's contents in one step: the text goes to a temporary "<name>.saving-XXXXXX" beside
// it, held locked while written, which is synced and renamed over the file; then the folder is synced.
// Missing folders are made readable by the user only (0700). False, with the reason, when the file was
// left as it was.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& error);

// Removes what saves that were killed left behind: the files "<name>.saving-XXXXXX" beside the path
// that no writer holds locked (a writer holds its temporary locked until it has been renamed).
void RemoveStaleTemporaries(const std::string& path);
