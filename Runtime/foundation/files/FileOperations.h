#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <set>

// Operations the engine calls by path. They go through the file system front, so they serve every
// handler's paths alike.

// The absolute form of the path names a folder.
bool FolderExists(const EngineString& path);
// The absolute form of the path names something that exists and is not a folder.
bool FileExists(const EngineString& path);
bool IsAbsolutePath(const EngineString& path);
EngineString MakeAbsolutePath(const EngineString& path);

// Inserts the full path of every direct child; true even when the folder could not be listed.
bool ListFolder(const EngineString& path, std::set<EngineString>& paths);

// Reads the whole file into the text. When the file cannot be opened the text is kept; when fewer bytes
// than its size arrive the text is cleared. True when every byte was read.
bool ReadFileToString(EngineString& text, const EngineString& path);
// As ReadFileToString, reading no more than the first maximumBytes bytes of a longer file.
bool ReadFileHead(EngineString& text, const EngineString& path, uint64_t maximumBytes);
// Creates or truncates the file and writes the bytes once; the result is the write's.
bool WriteFileBytes(const void* data, uint64_t length, const EngineString& path);
// One read of length bytes at the offset; the result is the read's, whatever the count.
bool ReadFileRange(const EngineString& path, void* buffer, uint64_t offset, uint64_t length);

// Deletes a file or a folder with its contents.
bool DeletePath(const EngineString& path);
// Creates one folder (no parents). An existing folder is success, an existing file failure.
bool MakeFolder(const EngineString& path);
uint64_t GetFileSize(const EngineString& path);
bool SetFileAttributeFlags(const EngineString& path, uint32_t mask, uint32_t value);
// True when another opener holds the file, or any file below the folder.
bool IsPathLocked(const EngineString& path);
