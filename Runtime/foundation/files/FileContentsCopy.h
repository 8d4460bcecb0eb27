#pragma once

class FilePathEntry;

// Copies one file through two accessors in blocks of up to 64 KiB: the source opened for reading, the
// destination for writing. True when every byte was copied and the destination closed cleanly; an empty
// source leaves the destination created and empty.
bool CopyFileContents(const FilePathEntry& source, const FilePathEntry& destination);
