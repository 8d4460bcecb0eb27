#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

class FilePathEntry;

enum FileCopyFlags : uint32_t
{
    // Delete the destination first, recursively.
    kCopyDeleteDestinationFirst = 1,
    // Leave an existing destination file alone and report success.
    kCopyKeepExistingDestination = 4,
};

enum FileMoveFlags : uint32_t
{
    // Replace an existing destination, keeping a backup until the move has succeeded.
    kMoveReplaceDestination = 2,
};

// Copies a file or a folder tree, across handlers when needed.
bool CopyFileOrFolder(FilePathEntry& source, FilePathEntry& destination, uint32_t flags);
// Moves inside a handler when it can, else by copying; a replaced destination is kept under a backup
// name until the move has succeeded and is moved back when it fails.
// Both moves refuse an unbound entry and touch nothing then.
bool MoveFileOrFolder(FilePathEntry& source, FilePathEntry& destination, uint32_t flags);
// Copies, then deletes the source; cleans up the copy when the move cannot be completed.
bool MoveByCopy(FilePathEntry& source, FilePathEntry& destination, uint32_t flags);
// The engine's entry point for moves: replaces the destination file. Fails when the destination's folder
// is missing or the destination is a folder (unless only the letter case changes).
bool MoveReplaceFile(const EngineString& source, const EngineString& destination);
