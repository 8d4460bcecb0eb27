/*
 * Copies and moves files and folder trees between bound entries, inside one handler or across two.
 * A move first asks the handler to do it directly; different handlers, or the different-volume
 * error left in the source entry, turn it into a copy followed by a deletion. Before anything is
 * destroyed, an old destination is moved to a backup name and a source folder to a temporary name,
 * so a failed step can be undone. What cannot be undone is reported with the paths involved.
 */
#include "Runtime/foundation/files/FileCopyMove.h"

#include "Runtime/foundation/files/FileContentsCopy.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace
{
constexpr uint32_t kBackupFlagsMask = 11;
constexpr uint32_t kBackupFlagsValue = 3;

// Two unbound entries also match, both having null pointers, so a match alone does not prove there
// is a handler to call.
bool SameHandlers(const FilePathEntry& a, const FilePathEntry& b)
{
    return a.Handler() == b.Handler() && a.AccessorHandler() == b.AccessorHandler();
}

void ReportMoveMessage(uint32_t mode, const char* format, ...) __attribute__((format(printf, 2, 3)));

void ReportMoveMessage(uint32_t mode, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The measuring call uses up the argument list it is given, so it works on a copy and leaves
    // the original for the real formatting.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error gives a negative length and so an empty message. The second call is told
    // one byte more than the text length because vsnprintf counts the terminating NUL.
    EngineString message(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    std::vsnprintf(message.data(), message.size() + 1, format, arguments);
    va_end(arguments);
    ReportString(message.c_str(), mode);
}

void ReportCleanupFailure(const FilePathEntry& source, const FilePathEntry& destination)
{
    ReportMoveMessage(kReportError,
                      "Unable to cleanup copied data after failed file move operation from '%s' to '%s'.",
                      source.Path(), destination.Path());
}

void ReportRollbackFailure(const FilePathEntry& source, const FilePathEntry& destination, const char* backup)
{
    ReportMoveMessage(
        kReportError | 0x10,
        "Error while rolling data back after failed file move operation from '%s' to '%s'. Backup is "
        "located at '%s'",
        source.Path(), destination.Path(), backup);
}

// The link test makes a name count as taken when a symbolic link holds it, even if Exists answers
// false for that link.
bool Occupied(const FilePathEntry& entry)
{
    return entry.Exists() || (entry.IsBound() && entry.Handler()->IsSymLink(entry));
}

// The path with the extension added, numbered ("name.bak.1", "name.bak.2", ...) when that name is
// taken, so that a backup or temporary name never replaces a file that is already there.
EngineString UnusedSiblingPath(const char* path, const char* extension)
{
    const EngineString first = AddPathExtension(path, extension);
    EngineString candidate = first;
    // Numbers are added to the first name, not to the last candidate, which would give
    // "name.bak.1.2" in the second round.
    for (uint32_t number = 1; Occupied(FilePathEntry(candidate.c_str())); ++number)
        candidate = AddPathExtension(first, std::to_string(number).c_str());
    return candidate;
}

// Changes only A to Z. Other bytes stay as they are, so names that differ in the case of an
// accented letter still count as different.
EngineString AsciiLowerCopy(const EngineString& text)
{
    EngineString lower = text;
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}
} // namespace

bool CopyFileOrFolder(FilePathEntry& source, FilePathEntry& destination, uint32_t flags)
{
    if (!source.IsBound() || !destination.IsBound())
        return false;
    // The result is ignored because there is often nothing to delete, as with the children of a
    // newly created folder.
    if (flags & kCopyDeleteDestinationFirst)
        destination.Delete(true);

    if (source.IsFolder())
    {
        destination.CreateAsFolder();
        // A folder that cannot be listed is no empty folder: copying nothing would let a move delete it.
        dynamic_array<FileEntryInfo> children;
        uint64_t reserved = 0;
        // Lists direct children only; deeper levels are reached by the recursive call below.
        if (!source.Handler()->Enumerate(source, children, false, &reserved, 0))
            return false;
        for (const FileEntryInfo& child : children)
        {
            FilePathEntry childSource(child.path);
            // Copying "/a" to "/b" sends the child "/a/c" to "/b/c".
            EngineString target(destination.Path());
            target += '/';
            target += childSource.LastComponent();
            FilePathEntry childDestination(target.c_str());
            // Children get this flag whatever the caller passed, so a child of the same name is
            // replaced, not merged. The first failure stops the copy and leaves the children
            // already copied, for the caller to clean up.
            if (!CopyFileOrFolder(childSource, childDestination, kCopyDeleteDestinationFirst))
                return false;
        }
        return true;
    }

    if ((flags & kCopyKeepExistingDestination) && destination.Exists())
        return true;
    if (SameHandlers(source, destination))
        return source.Handler()->Copy(source, destination);
    return CopyFileContents(source, destination);
}

bool MoveByCopy(FilePathEntry& source, FilePathEntry& destination, uint32_t flags)
{
    // An unbound entry (a path that was refused) names nothing: the clean-up of a failed copy would
    // delete the other side.
    if (!source.IsBound() || !destination.IsBound())
        return false;
    if (!CopyFileOrFolder(source, destination, flags))
    {
        // A copy that failed halfway may have left part of a tree, hence the recursive deletion.
        if (!destination.Delete(true))
            ReportCleanupFailure(source, destination);
        return false;
    }

    if (!source.IsFolder())
    {
        if (source.Delete(false))
            return true;
        // The source could not be removed, so the copy goes instead; otherwise a failed move would
        // leave the file in both places.
        if (!destination.Delete(false))
            ReportCleanupFailure(source, destination);
        return false;
    }

    // A folder is renamed before it is deleted. A refused rename leaves the source whole and only
    // the copy has to go, while deleting in place could stop halfway with the folder damaged under
    // its own name.
    FilePathEntry temporary(UnusedSiblingPath(source.Path(), "tmp").c_str());
    if (SameHandlers(source, temporary) && temporary.IsBound() && source.Handler()->Move(source, temporary))
    {
        if (temporary.Delete(true))
            return true;
        // The renamed tree may be partly deleted by now, so the source is rebuilt from the
        // destination, the complete copy. The destination is kept, and if rebuilding fails it is
        // reported as the backup.
        FilePathEntry restored(source.Path());
        if (!CopyFileOrFolder(destination, restored, kCopyKeepExistingDestination))
            ReportRollbackFailure(source, destination, destination.Path());
        return false;
    }
    if (!SameHandlers(source, temporary))
        source.SetLastError(kFileSystemDifferentVolume);
    if (!destination.Delete(true))
        ReportCleanupFailure(source, destination);
    return false;
}

bool MoveFileOrFolder(FilePathEntry& source, FilePathEntry& destination, uint32_t flags)
{
    if (!source.IsBound() || !destination.IsBound())
        return false;
    if (SameHandlers(source, destination))
    {
        if (source.Handler()->Move(source, destination))
            return true;
        // Only a volume boundary is worth a copy. Any other error ends the move here and stays in
        // the source entry for the caller.
        if (source.LastError() != kFileSystemDifferentVolume)
            return false;
    }
    else
    {
        source.SetLastError(kFileSystemDifferentVolume);
    }

    // The mask also covers the delete-first copy flag: flags 2 give 2 and a backup is made, while
    // flags 3 give 3, no backup is made and the copy deletes the destination itself.
    const bool replace = (flags & 3) == kMoveReplaceDestination && destination.Exists();
    FilePathEntry backup;
    if (replace)
    {
        backup.Bind(UnusedSiblingPath(destination.Path(), "bak").c_str());
        if (!SameHandlers(destination, backup) || !backup.IsBound())
        {
            destination.SetLastError(kFileSystemDifferentVolume);
            return false;
        }
        // This frees the destination's name for the copy. Nothing has been changed yet if it
        // fails.
        if (!destination.Handler()->Move(destination, backup))
            return false;
        backup.SetFlags(kBackupFlagsMask, kBackupFlagsValue);
    }

    if (MoveByCopy(source, destination, flags))
    {
        // A backup that cannot be deleted is reported, but the move still counts as done because
        // the data has arrived.
        if (replace && !backup.Delete(true))
            ReportMoveMessage(kReportError,
                              "Unable to delete backup after file move operation from '%s' to '%s'.",
                              source.Path(), destination.Path());
        return true;
    }

    if (replace)
    {
        // MoveByCopy has already tried to remove its copy, so the old destination can take its
        // name back. The result is false even then, since the move itself failed.
        if (SameHandlers(backup, destination) && backup.Handler()->Move(backup, destination))
            return false;
        if (!SameHandlers(backup, destination))
            backup.SetLastError(kFileSystemDifferentVolume);
        ReportRollbackFailure(source, destination, backup.Path());
    }
    return false;
}

bool MoveReplaceFile(const EngineString& source, const EngineString& destination)
{
    // A destination without a folder part gives an empty parent and skips this check.
    const EngineString parent = ParentPath(destination);
    if (!parent.empty() && !FolderExists(parent))
        return false;
    // A change of letter case only moves at once: on a volume that ignores case the destination
    // "exists" as the source itself.
    const bool caseChangeOnly = AsciiLowerCopy(source) == AsciiLowerCopy(destination);
    if (!caseChangeOnly && FolderExists(destination))
        return false;

    FilePathEntry sourceEntry(source);
    FilePathEntry destinationEntry(destination);
    return MoveFileOrFolder(sourceEntry, destinationEntry, kMoveReplaceDestination);
}
